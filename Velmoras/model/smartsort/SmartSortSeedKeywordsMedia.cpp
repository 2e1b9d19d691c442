// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"

namespace velmoras {

namespace {

// 17 keywords
constexpr SmartSortKeywordWeight wallpapersSeeds[] = {
    {u"wallpaper", 9}, {u"fond ecran", 10}, {u"fond d'ecran", 10}, {u"fond d'écran", 10},
    {u"desktop_wallpaper", 10}, {u"background_", 7}, {u"1920x1080", 8}, {u"2560x1440", 8},
    {u"3840x2160", 8}, {u"dark_theme", 8}, {u"light_theme", 8}, {u"lock_screen", 9},
    {u"ecran verrouillage", 10}, {u"écran verrouillage", 10}, {u"iphone_wall", 10},
    {u"ipad_wall", 10}, {u"mac_wall", 10},
};

// 25 keywords
constexpr SmartSortKeywordWeight socialMediaSeeds[] = {
    {u"instagram", 7}, {u"insta_", 6}, {u"facebook", 7}, {u"fb_", 6}, {u"twitter", 7},
    {u"tweet", 5}, {u"tiktok", 7}, {u"snapchat", 7}, {u"snap_", 6}, {u"linkedin", 7},
    {u"youtube", 7}, {u"yt_", 6}, {u"pinterest", 7}, {u"discord", 7}, {u"telegram", 7},
    {u"whatsapp", 7}, {u"reddit", 6}, {u"tumblr", 6}, {u"twitch", 6}, {u"stories_", 6},
    {u"reels_", 6}, {u"reseau social", 9}, {u"réseau social", 9}, {u"hashtag", 6}, {u"dm_", 5},
};

// 118 keywords
constexpr SmartSortKeywordWeight webAssetsSeeds[] = {
    {u"favicon", 9}, {u"favicon-16x16", 10}, {u"favicon-32x32", 10}, {u"favicon-96x96", 10},
    {u"apple-touch-icon", 10}, {u"apple-icon", 9}, {u"apple-touch-icon-precomposed", 10},
    {u"pwa-192x192", 10}, {u"pwa-512x512", 10}, {u"icon-192x192", 10}, {u"icon-512x512", 10},
    {u"icon-72x72", 10}, {u"icon-96x96", 10}, {u"icon-128x128", 10}, {u"icon-144x144", 10},
    {u"icon-152x152", 10}, {u"icon-384x384", 10}, {u"maskable", 8}, {u"maskable-icon", 10},
    {u"mstile", 9}, {u"browserconfig", 9}, {u"site.webmanifest", 10}, {u"manifest.json", 10},
    {u"safari-pinned-tab", 10}, {u"android-chrome", 10}, {u"og-image", 10},
    {u"opengraph-image", 10}, {u"twitter-image", 10}, {u"og_image", 10}, {u"social-share", 9},
    {u"share-image", 9}, {u"meta-image", 9}, {u"16x16", 7}, {u"32x32", 7}, {u"48x48", 7},
    {u"64x64", 7}, {u"72x72", 7}, {u"96x96", 7}, {u"128x128", 7}, {u"144x144", 7}, {u"150x150", 7},
    {u"152x152", 7}, {u"180x180", 7}, {u"192x192", 7}, {u"256x256", 7}, {u"384x384", 7},
    {u"512x512", 7}, {u"1200x630", 9}, {u"1200x628", 9}, {u"600x315", 8}, {u"@1x", 7}, {u"@2x", 7},
    {u"@3x", 7}, {u"sprite", 7}, {u"sprite-sheet", 9}, {u"spritesheet", 9}, {u"sprites", 7},
    {u"icons-sprite", 9}, {u"icon-set", 8}, {u"iconset", 8}, {u"banner_", 7}, {u"banniere_", 7},
    {u"header_", 6}, {u"footer_", 6}, {u"slider_", 7}, {u"carousel", 7}, {u"carrousel", 7},
    {u"thumbnail_", 7}, {u"thumb_", 6}, {u"mockup", 7}, {u"wireframe", 8}, {u"newsletter_", 7},
    {u"email_template", 9}, {u"website_", 7}, {u"site_web", 8}, {u"landing_page", 9},
    {u"popup_", 7}, {u"cta_", 6}, {u"ad_banner", 9}, {u"flyer_", 7}, {u"affiche_", 7},
    {u".icns", 8}, {u"appicon", 9}, {u"app_icon", 9}, {u"app-icon", 9}, {u"icon_", 6},
    {u"icon-", 6}, {u"placeholder", 7}, {u"placeholder_", 8}, {u"default_avatar", 9},
    {u"avatar_default", 9}, {u"loading_", 7}, {u"spinner_", 8}, {u"preloader", 8},
    {u"empty_state", 9}, {u"empty-state", 9}, {u"no_data", 8}, {u"no-results", 8},
    {u"onboarding_", 8}, {u"intro_", 6}, {u"splash_", 7}, {u"splashscreen", 9},
    {u"background_pattern", 9}, {u"bg_pattern", 9}, {u"bg_", 5}, {u"hero_image", 9}, {u"hero_", 6},
    {u"screenshot_app", 9}, {u"appstore", 8}, {u"playstore", 8}, {u"feature_graphic", 9},
    {u"promotional", 7}, {u"export_", 5}, {u"asset_", 6}, {u"assets_", 6}, {u"svg_", 6},
    {u"vector_", 6}, {u"eps_", 6},
};

// 17 keywords
constexpr SmartSortKeywordWeight memesSeeds[] = {
    {u"meme_", 8}, {u"mème_", 8}, {u"funny_", 6}, {u"drole_", 6}, {u"drôle_", 6}, {u"shitpost", 8},
    {u"dank_", 6}, {u"pepe_", 7}, {u"wojak", 7}, {u"trollface", 8}, {u"rage_comic", 9},
    {u"sticker_", 6}, {u"emoji_", 6}, {u"humour_", 6}, {u"humor_", 6}, {u"blague_", 6},
    {u"facepalm", 7},
};

// 24 keywords
constexpr SmartSortKeywordWeight referencesSeeds[] = {
    {u"ref_", 5}, {u"recherche_", 6}, {u"research_", 6}, {u"etude_", 6}, {u"étude_", 6},
    {u"tutorial", 6}, {u"tutoriel", 6}, {u"tuto_", 6}, {u"howto", 7}, {u"how_to", 7},
    {u"documentation_", 7}, {u"cheatsheet", 8}, {u"cheat_sheet", 8}, {u"aide_memoire", 9},
    {u"aide-mémoire", 9}, {u"infographic", 8}, {u"infographie", 8}, {u"diagram_", 7},
    {u"diagramme_", 7}, {u"comparatif", 7}, {u"mood_board", 8}, {u"moodboard", 8},
    {u"screenshot_tuto", 10}, {u"capture_tuto", 10},
};

// 123 keywords
constexpr SmartSortKeywordWeight filmsSeeds[] = {
    {u"1080p", 6}, {u"720p", 6}, {u"2160p", 7}, {u"4k", 5}, {u"bluray", 8}, {u"blu-ray", 8},
    {u"bdrip", 8}, {u"brrip", 8}, {u"webrip", 8}, {u"web-dl", 8}, {u"webdl", 8}, {u"web-rip", 8},
    {u"hdtv", 7}, {u"hdrip", 8}, {u"dvdrip", 7}, {u"dvdscr", 7}, {u"hdcam", 7}, {u"hdts", 7},
    {u"cam", 5}, {u"ts", 4}, {u"remux", 8}, {u"proper", 5}, {u"x264", 7}, {u"x265", 7},
    {u"h264", 7}, {u"h265", 7}, {u"h.264", 7}, {u"h.265", 7}, {u"hevc", 7}, {u"avc", 5},
    {u"xvid", 6}, {u"divx", 6}, {u"10bit", 6}, {u"10bits", 6}, {u"hdr", 5}, {u"hdr10", 7},
    {u"dolby vision", 9}, {u"aac", 5}, {u"ac3", 5}, {u"dts", 5}, {u"dts-hd", 7}, {u"truehd", 7},
    {u"atmos", 7}, {u"dd5.1", 7}, {u"ddp5.1", 7}, {u"5.1", 5}, {u"7.1", 5}, {u"yify", 8},
    {u"yts", 8}, {u"rarbg", 8}, {u"eztv", 8}, {u"ettv", 8}, {u"sparks", 7}, {u"geckos", 7},
    {u"amiable", 7}, {u"fgt", 6}, {u"mkvcage", 7}, {u"psarips", 7}, {u"shaanig", 7}, {u"s01e", 9},
    {u"s02e", 9}, {u"s03e", 9}, {u"s04e", 9}, {u"s05e", 9}, {u"s06e", 9}, {u"s07e", 9},
    {u"s08e", 9}, {u"s09e", 9}, {u"s10e", 9}, {u"s01", 7}, {u"s02", 7}, {u"s03", 7}, {u"s04", 7},
    {u"s05", 7}, {u"saison", 6}, {u"season", 6}, {u"episode", 5}, {u"complete", 5},
    {u"integral", 6}, {u"intégral", 6}, {u"film", 5}, {u"movie", 5}, {u"vostfr", 8}, {u"vf", 4},
    {u"vost", 7}, {u"french", 5}, {u"multi", 5}, {u"truefrench", 8}, {u"fastsub", 7},
    {u"subfrench", 8}, {u"dubbed", 6}, {u"subbed", 6}, {u"subtitle", 6}, {u"sous-titre", 7},
    {u"torrent", 6}, {u"yggtorrent", 8}, {u"t411", 7}, {u"cpasbien", 7},
    {u"zone-telechargement", 9}, {u"libertyland", 8}, {u"streamcomplet", 8}, {u"www.", 5},
    {u".me)", 6}, {u".com)", 6}, {u".net)", 6}, {u".mkv", 5}, {u".avi", 5}, {u"1920x1080", 8},
    {u"1280x720", 8}, {u"3840x2160", 8}, {u"amzn", 7}, {u"nf", 5}, {u"hmax", 7}, {u"atvp", 7},
    {u"dsnp", 7}, {u"hulu", 6}, {u"pcok", 7}, {u"anime", 6}, {u"vostfr", 8}, {u"fansub", 7},
    {u"[horriblesubs]", 9}, {u"[subsplease]", 9}, {u"[erai-raws]", 9},
};

// 46 keywords
constexpr SmartSortKeywordWeight gifsAnimationsSeeds[] = {
    {u".gif", 6}, {u"gif_", 7}, {u"giphy", 8}, {u"tenor", 8}, {u"animated", 7}, {u"animation", 6},
    {u"anim_", 7}, {u"gifmaker", 8}, {u"gif-maker", 8}, {u"ezgif", 8}, {u"screen_recording", 9},
    {u"screenrecording", 9}, {u"screen-recording", 9}, {u"enregistrement_ecran", 9},
    {u"capture_video", 9}, {u"screencapture", 8}, {u"licecap", 8}, {u"gifcam", 8}, {u"peek", 5},
    {u"lottie", 8}, {u".lottie", 9}, {u".json", 4}, {u"after_effects", 9}, {u"ae_", 7},
    {u"motion_", 7}, {u"transition_", 7}, {u"intro_anim", 9}, {u"outro_anim", 9},
    {u"loading_anim", 9}, {u"loader_", 7}, {u"sticker_anim", 9}, {u"animated_sticker", 9},
    {u"apng", 8}, {u"webp_anim", 9}, {u"loop_", 7}, {u"looping", 7}, {u"boomerang", 8},
    {u"cinemagraph", 9}, {u"timelapse", 8}, {u"time-lapse", 8}, {u"time_lapse", 8},
    {u"hyperlapse", 8}, {u"slowmo", 7}, {u"slow_motion", 8}, {u"stop_motion", 9},
    {u"stopmotion", 9},
};

// 58 keywords
constexpr SmartSortKeywordWeight softwareInstallersSeeds[] = {
    {u"installer", 10}, {u"installation", 8}, {u"install_", 8}, {u"install-", 8}, {u"setup_", 9},
    {u"setup-", 9}, {u"setup.", 8}, {u"uninstall", 9}, {u"uninstaller", 9}, {u"updater", 10},
    {u"update_", 7}, {u"update-", 7}, {u"upgrade_", 7}, {u"upgrade-", 7},
    {u"application installer", 12}, {u"patch_", 8}, {u"patch-", 8}, {u"hotfix_", 9},
    {u"hotfix-", 9}, {u"service_pack", 9}, {u"service-pack", 9}, {u"sdk_", 7}, {u"sdk-", 7},
    {u"runtime_", 7}, {u"runtime-", 7}, {u"redistributable", 9}, {u"redist_", 7}, {u"jdk_", 8},
    {u"jre_", 8}, {u"jdk-", 8}, {u"jre-", 8}, {u"driver_", 8}, {u"driver-", 8}, {u"driver", 7},
    {u"firmware_", 9}, {u"firmware-", 9}, {u"firmware", 8}, {u"plugin", 7}, {u"extension_", 6},
    {u"node-v", 9}, {u"python-", 7}, {u"go1.", 8}, {u"commandlinetools", 10},
    {u"command_line_tools", 10}, {u"homebrew", 9}, {u"macports", 9}, {u"launcher", 7},
    {u"launcher_", 7}, {u".dmg", 8}, {u".pkg", 8}, {u".mpkg", 8}, {u".msi", 8}, {u".appimage", 8},
    {u".xip", 8}, {u".deb", 7}, {u".rpm", 7}, {u".snap", 7}, {u".flatpak", 7},
};

}  // namespace

// The cases here and those of smartSortSeedKeywordsLife do not overlap, so for one prediction at
// most one of the two functions returns keywords. A caller can ask both in either order and use
// the one that is not empty. A table moved between them needs its case moved too.
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsMedia(SmartSortNamePrediction prediction) {
    // Weights in these tables run from 4 to 12, close to the 3 to 12 of the other vocabulary, so
    // they can be compared across both. A new row should stay on that scale, or it would outweigh
    // longer and more specific phrases elsewhere.
    switch (prediction) {
    // "1920x1080" and "3840x2160" have 8 here and 8 in the films table, so a resolution alone
    // leaves the two level. Another word has to decide, such as "wallpaper" at 9 here or "bluray"
    // at 8 there.
    case SmartSortNamePrediction::wallpapers: return wallpapersSeeds;
    // Short prefixes keep their underscore: "dm_" can be found in "dm_notes" but not in "admin".
    // The highest weight, 9, belongs to the two spellings of "reseau social".
    case SmartSortNamePrediction::socialMedia: return socialMediaSeeds;
    // Rows overlap on purpose of detail: "favicon-16x16.png" contains "favicon" at 9,
    // "favicon-16x16" at 10 and "16x16" at 7. The best single match is 10 and the sum is 26, so
    // changing one row can shift a result by more or less depending on how the caller combines
    // them.
    case SmartSortNamePrediction::webAssets: return webAssetsSeeds;
    // "sticker_" has 6, and "sticker_anim" has 9 in the animations table. As the longer keyword
    // contains the shorter one, a name with "sticker_anim" touches both tables, and the gap of 3
    // favours animations.
    case SmartSortNamePrediction::memes: return memesSeeds;
    // "screenshot_tuto" and "capture_tuto" have 10, so that a captured tutorial leans towards
    // references although it also contains "screenshot" at 8 or "capture" at 3 from the
    // screenshots table. Lowering them to 8 or less would lose that lead for the first.
    case SmartSortNamePrediction::references: return referencesSeeds;
    // Season marks are written out row by row: "s01e" to "s10e" at 9, and bare "s01" to "s05" at
    // 7, so "s01e04" contains two of them. Very short rows stay low, as "ts" at 4 also occurs
    // inside words like "results". Dots and square brackets in rows are literal characters, not
    // pattern syntax.
    case SmartSortNamePrediction::films: return filmsSeeds;
    // ".json" has just 4, because the suffix is common to many kinds of file: "manifest.json" has
    // 10 in the web assets table and contains it. In the same way "loading_anim" at 9 stands above
    // "loading_" at 7 there.
    case SmartSortNamePrediction::gifsAnimations: return gifsAnimationsSeeds;
    // "setup" is listed only with a following underscore, hyphen or dot, so "setup guide" from the
    // warranties table does not contain any of these rows. Rows such as ".dmg" and ".msi" keep
    // their dot and can be found only in a name that still has its extension.
    case SmartSortNamePrediction::softwareInstallers: return softwareInstallersSeeds;
    // Predictions served by smartSortSeedKeywordsLife end up here as well, so an empty span from
    // this function alone does not mean that a prediction has no seed keywords.
    default: return {};
    }
}

}  // namespace velmoras
