/*
 * Holds the fixed lists of icon files to make, with the pixel size of each. IconPackGenerator
 * loops over them, resizing the source once per row and using the row's file name for the output.
 * Each list is built on first use and returned by reference, so callers share one copy that lives
 * until the program ends.
 */
#include "Velmoras/media/engine/IconPackTables.h"

using namespace Qt::StringLiterals;

namespace velmoras {

const QList<AppleIconRow>& appleAppIconRows() {
    static const QList<AppleIconRow> rows{
        {u"iphone"_s, u"20x20"_s, u"2x"_s, 40, u"iphone-20@2x.png"_s},
        {u"iphone"_s, u"20x20"_s, u"3x"_s, 60, u"iphone-20@3x.png"_s},
        {u"iphone"_s, u"29x29"_s, u"2x"_s, 58, u"iphone-29@2x.png"_s},
        {u"iphone"_s, u"29x29"_s, u"3x"_s, 87, u"iphone-29@3x.png"_s},
        {u"iphone"_s, u"40x40"_s, u"2x"_s, 80, u"iphone-40@2x.png"_s},
        {u"iphone"_s, u"40x40"_s, u"3x"_s, 120, u"iphone-40@3x.png"_s},
        {u"iphone"_s, u"60x60"_s, u"2x"_s, 120, u"iphone-60@2x.png"_s},
        {u"iphone"_s, u"60x60"_s, u"3x"_s, 180, u"iphone-60@3x.png"_s},
        {u"ipad"_s, u"20x20"_s, u"1x"_s, 20, u"ipad-20@1x.png"_s},
        {u"ipad"_s, u"20x20"_s, u"2x"_s, 40, u"ipad-20@2x.png"_s},
        {u"ipad"_s, u"29x29"_s, u"1x"_s, 29, u"ipad-29@1x.png"_s},
        {u"ipad"_s, u"29x29"_s, u"2x"_s, 58, u"ipad-29@2x.png"_s},
        {u"ipad"_s, u"40x40"_s, u"1x"_s, 40, u"ipad-40@1x.png"_s},
        {u"ipad"_s, u"40x40"_s, u"2x"_s, 80, u"ipad-40@2x.png"_s},
        {u"ipad"_s, u"76x76"_s, u"1x"_s, 76, u"ipad-76@1x.png"_s},
        {u"ipad"_s, u"76x76"_s, u"2x"_s, 152, u"ipad-76@2x.png"_s},
        {u"ipad"_s, u"83.5x83.5"_s, u"2x"_s, 167, u"ipad-83_5@2x.png"_s},
        {u"ios-marketing"_s, u"1024x1024"_s, u"1x"_s, 1024, u"ios-marketing-1024.png"_s},
        {u"mac"_s, u"16x16"_s, u"1x"_s, 16, u"mac-16@1x.png"_s},
        {u"mac"_s, u"16x16"_s, u"2x"_s, 32, u"mac-16@2x.png"_s},
        {u"mac"_s, u"32x32"_s, u"1x"_s, 32, u"mac-32@1x.png"_s},
        {u"mac"_s, u"32x32"_s, u"2x"_s, 64, u"mac-32@2x.png"_s},
        {u"mac"_s, u"128x128"_s, u"1x"_s, 128, u"mac-128@1x.png"_s},
        {u"mac"_s, u"128x128"_s, u"2x"_s, 256, u"mac-128@2x.png"_s},
        {u"mac"_s, u"256x256"_s, u"1x"_s, 256, u"mac-256@1x.png"_s},
        {u"mac"_s, u"256x256"_s, u"2x"_s, 512, u"mac-256@2x.png"_s},
        {u"mac"_s, u"512x512"_s, u"1x"_s, 512, u"mac-512@1x.png"_s},
        {u"mac"_s, u"512x512"_s, u"2x"_s, 1024, u"mac-512@2x.png"_s},
    };
    return rows;
}

// These names must match the table in IcnsWriter.cpp letter for letter; a PNG under another name
// would be left out of the icon file there.
const QList<SizedIconRow>& macIconsetRows() {
    static const QList<SizedIconRow> rows{
        {u"icon_16x16.png"_s, 16},     {u"icon_16x16@2x.png"_s, 32},   {u"icon_32x32.png"_s, 32},
        {u"icon_32x32@2x.png"_s, 64},  {u"icon_128x128.png"_s, 128},   {u"icon_128x128@2x.png"_s, 256},
        {u"icon_256x256.png"_s, 256},  {u"icon_256x256@2x.png"_s, 512}, {u"icon_512x512.png"_s, 512},
        {u"icon_512x512@2x.png"_s, 1024},
    };
    return rows;
}

// The android-chrome and maskable names are written out again in webManifestDocument, and run
// looks for favicon-32x32.png by name, so a rename here has to be made there too.
const QList<SizedIconRow>& webIconRows() {
    static const QList<SizedIconRow> rows{
        {u"favicon-16x16.png"_s, 16},           {u"favicon-32x32.png"_s, 32},
        {u"apple-touch-icon.png"_s, 180},       {u"android-chrome-192x192.png"_s, 192},
        {u"android-chrome-512x512.png"_s, 512}, {u"maskable-512x512.png"_s, 512},
    };
    return rows;
}

}  // namespace velmoras
