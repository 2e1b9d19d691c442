// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"

#include <span>

namespace velmoras {

namespace {

// 66 extensions
constexpr const char16_t* imagesExtensions[] = {
    u"png", u"jpg", u"jpeg", u"webp", u"gif", u"bmp", u"tiff", u"tif", u"heic", u"heif", u"svg",
    u"ico", u"icns", u"raw", u"cr2", u"cr3", u"nef", u"arw", u"dng", u"orf", u"rw2", u"pef", u"sr2",
    u"raf", u"mrw", u"dcr", u"kdc", u"erf", u"nrw", u"srw", u"rwl", u"3fr", u"x3f", u"mef", u"iiq",
    u"avif", u"jxl", u"jp2", u"j2k", u"jpf", u"jpm", u"jpe", u"pnm", u"pgm", u"pbm", u"ppm", u"hdr",
    u"exr", u"tga", u"pcx", u"sgi", u"rgb", u"rgba", u"xcf", u"kra", u"clip", u"cpt", u"pdn",
    u"sai", u"psb", u"pdd", u"jfif", u"jif", u"wbmp", u"cur", u"ani",
};

// 41 extensions
constexpr const char16_t* videosExtensions[] = {
    u"mov", u"mp4", u"avi", u"mkv", u"wmv", u"flv", u"m4v", u"webm", u"mpeg", u"mpg", u"3gp",
    u"3g2", u"ts", u"mts", u"m2ts", u"vob", u"ogv", u"asf", u"rm", u"rmvb", u"divx", u"xvid",
    u"f4v", u"swf", u"dv", u"mxf", u"r3d", u"braw", u"prores", u"h264", u"h265", u"hevc", u"av1",
    u"vp8", u"vp9", u"amv", u"m2v", u"mpv", u"m4p", u"nuv", u"nsv",
};

// 46 extensions
constexpr const char16_t* musicExtensions[] = {
    u"mp3", u"wav", u"aac", u"flac", u"ogg", u"wma", u"m4a", u"aiff", u"aif", u"alac", u"opus",
    u"caf", u"mid", u"midi", u"ape", u"wv", u"tta", u"dsf", u"dff", u"dsd", u"ac3", u"dts", u"eac3",
    u"amr", u"awb", u"mka", u"spx", u"voc", u"au", u"snd", u"ra", u"gsm", u"mod", u"s3m", u"xm",
    u"it", u"sid", u"nsf", u"spc", u"vgm", u"m3u", u"m3u8", u"pls", u"cue", u"wpl", u"xspf",
};

// 69 extensions
constexpr const char16_t* documentsExtensions[] = {
    u"pdf", u"doc", u"docx", u"xls", u"xlsx", u"ppt", u"pptx", u"txt", u"rtf", u"odt", u"ods",
    u"odp", u"pages", u"numbers", u"keynote", u"csv", u"md", u"rtfd", u"dot", u"dotx", u"dotm",
    u"xlt", u"xltx", u"xltm", u"pot", u"potx", u"potm", u"docm", u"xlsm", u"pptm", u"otp", u"ott",
    u"ots", u"odg", u"odf", u"wpd", u"wps", u"wks", u"hwp", u"tex", u"latex", u"bib", u"sty",
    u"cls", u"log", u"nfo", u"1st", u"text", u"asc", u"ans", u"tsv", u"tab", u"ics", u"vcf",
    u"vcard", u"enex", u"opml", u"mht", u"mhtml", u"eml", u"msg", u"emlx", u"gdoc", u"gsheet",
    u"gslides", u"abw", u"sxw", u"sxc", u"sxi",
};

// 48 extensions
constexpr const char16_t* archivesExtensions[] = {
    u"zip", u"rar", u"7z", u"tar", u"gz", u"bz2", u"dmg", u"iso", u"pkg", u"xz", u"tgz", u"tbz2",
    u"cab", u"sit", u"sitx", u"lzma", u"zst", u"zstd", u"lz", u"lz4", u"lzo", u"z", u"compress",
    u"arj", u"ace", u"cpio", u"shar", u"war", u"ear", u"jar", u"apk", u"ipa", u"deb", u"rpm",
    u"snap", u"flatpak", u"appimage", u"msi", u"nsis", u"img", u"vhd", u"vhdx", u"vmdk", u"qcow2",
    u"wim", u"swm", u"squashfs", u"cramfs",
};

// 110 extensions
constexpr const char16_t* codeExtensions[] = {
    u"swift", u"py", u"js", u"ts", u"html", u"css", u"json", u"xml", u"yaml", u"yml", u"sh", u"rb",
    u"java", u"cpp", u"c", u"h", u"go", u"rs", u"php", u"sql", u"r", u"m", u"mm", u"kt", u"scala",
    u"lua", u"pl", u"dart", u"tsx", u"jsx", u"vue", u"svelte", u"plist", u"xcconfig",
    u"entitlements", u"pbxproj", u"toml", u"ini", u"cfg", u"conf", u"env", u"dockerfile",
    u"makefile", u"cmake", u"gradle", u"sln", u"csproj", u"vcxproj", u"xcworkspace", u"podfile",
    u"gemfile", u"rakefile", u"cs", u"fs", u"vb", u"clj", u"cljs", u"erl", u"ex", u"exs", u"elm",
    u"hs", u"ml", u"mli", u"nim", u"zig", u"v", u"d", u"pas", u"pp", u"groovy", u"tcl", u"awk",
    u"bat", u"cmd", u"ps1", u"psm1", u"coffee", u"litcoffee", u"less", u"sass", u"scss", u"styl",
    u"hbs", u"ejs", u"pug", u"jade", u"twig", u"jinja", u"jinja2", u"proto", u"thrift", u"avsc",
    u"graphql", u"gql", u"tf", u"tfvars", u"hcl", u"vagrantfile", u"ipynb", u"rmd", u"qmd",
    u"gitignore", u"gitattributes", u"editorconfig", u"eslintrc", u"prettierrc", u"lock", u"sum",
    u"mod",
};

// 19 extensions
constexpr const char16_t* fontsExtensions[] = {
    u"ttf", u"otf", u"woff", u"woff2", u"eot", u"dfont", u"pfb", u"pfm", u"afm", u"tfm", u"fon",
    u"bdf", u"pcf", u"snf", u"sfd", u"ufo", u"glif", u"designspace", u"vfb",
};

// 62 extensions
constexpr const char16_t* design3DExtensions[] = {
    u"psd", u"ai", u"sketch", u"fig", u"xd", u"blend", u"obj", u"fbx", u"stl", u"dae", u"3ds",
    u"usdz", u"usd", u"usda", u"usdc", u"glb", u"gltf", u"eps", u"indd", u"c4d", u"max", u"ma",
    u"mb", u"lwo", u"lws", u"3dm", u"dwg", u"dxf", u"dgn", u"step", u"stp", u"iges", u"igs", u"sat",
    u"brep", u"ply", u"abc", u"x3d", u"wrl", u"vrml", u"svg", u"afdesign", u"afphoto", u"afpub",
    u"cdr", u"cmx", u"wmf", u"emf", u"graffle", u"vsd", u"vsdx", u"drawio", u"scad", u"amf", u"3mf",
    u"hdr", u"hdri", u"exr", u"substance", u"spp", u"sbsar", u"mat",
};

// 21 extensions
constexpr const char16_t* ebooksExtensions[] = {
    u"epub", u"mobi", u"azw", u"azw3", u"fb2", u"djvu", u"cbr", u"cbz", u"lit", u"lrf", u"pdb",
    u"prc", u"snb", u"tcr", u"ibooks", u"htmlz", u"txtz", u"rb", u"cb7", u"cbt", u"cba",
};

}  // namespace

// The lists are constexpr arrays at namespace scope, so the returned span points at storage that
// lasts for the whole run and a caller may keep it. Its length comes from the array type; the
// counts written above the arrays are not used by the code. The entries are lowercase and have no
// leading dot. They become lookup keys as they stand, and lookups lowercase the extension first,
// so a new entry in any other form would not be found.
std::span<const char16_t* const> smartSortDeclaredExtensions(SmartSortFileCategory category) {
    // The lists overlap, so this tells what a category declares and not which category an
    // extension finally belongs to: `ts` is listed under both videos and code. extensionTable()
    // settles such cases by the order in which it inserts the categories, while extensions() keeps
    // the entry in both sets. There is no default label, so a compiler with switch warnings on can
    // point out a new category without a case.
    switch (category) {
    // `svg`, `hdr` and `exr` are in this list and in the design3D one; the lookup table gives all
    // three to images.
    case SmartSortFileCategory::images: return imagesExtensions;
    case SmartSortFileCategory::videos: return videosExtensions;
    // `mod` is in this list and in the code list. Music is inserted after code in the lookup
    // table, so the extension counts as music there.
    case SmartSortFileCategory::music: return musicExtensions;
    case SmartSortFileCategory::documents: return documentsExtensions;
    case SmartSortFileCategory::archives: return archivesExtensions;
    // This list loses `ts` to videos and `mod` to music in the lookup table, but wins `rb` over
    // ebooks.
    case SmartSortFileCategory::code: return codeExtensions;
    case SmartSortFileCategory::fonts: return fontsExtensions;
    case SmartSortFileCategory::design3D: return design3DExtensions;
    case SmartSortFileCategory::ebooks: return ebooksExtensions;
    // An empty span makes loops over the result do nothing, so `other` adds no key to the lookup
    // table and has an empty extension set. Files reach this category when their extension is not
    // found.
    case SmartSortFileCategory::other: return {};
    }
    // Reached only by a value outside the named cases, such as a number cast to the enum; it is
    // then treated like `other`.
    return {};
}

}  // namespace velmoras
