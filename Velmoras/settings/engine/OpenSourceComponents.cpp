/*
 * Holds the table of credited tools and derives from it the list shown, the MIT notice and the
 * addresses that may be opened. The other lookups go through openSourceComponents(), so an entry
 * left out for the platform also loses its holder and its address there. The names tie these parts
 * together and must match exactly.
 */
#include "Velmoras/settings/engine/OpenSourceComponents.h"
#include "Velmoras/core/shell/PlatformWords.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// Both lists are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. The platform is asked at each call and only selects between them.
const QList<OpenSourceComponent>& openSourceComponents() {
    // Fields in order: name, license, role in French then English, holder, address. The address is
    // also what isOpenSourceComponentAddress compares with, so editing it changes which page can
    // be opened.
    static const QList<OpenSourceComponent> components{
        {u"FFmpeg"_s, u"LGPL v2.1+"_s, {u"Encodage/décodage vidéo et audio"_s, u"Video and audio encoding/decoding"_s},
         u"the FFmpeg developers"_s, u"https://ffmpeg.org"_s},
        {u"ImageMagick"_s, u"Apache 2.0"_s, {u"Traitement et conversion d'images"_s, u"Image processing and conversion"_s},
         u"ImageMagick Studio LLC"_s, u"https://imagemagick.org"_s},
        {u"Ghostscript"_s, u"AGPL v3"_s,
         {u"Rendu et optimisation PDF / PostScript"_s, u"PDF/PostScript rendering and optimization"_s},
         u"Artifex Software, Inc."_s, u"https://www.ghostscript.com"_s},
        {u"qpdf"_s, u"Apache 2.0"_s,
         {u"Manipulation et optimisation structurelle de PDF"_s, u"PDF structural manipulation and optimization"_s},
         u"Jay Berkenbilt"_s, u"https://qpdf.sourceforge.io"_s},
        {u"Tesseract OCR"_s, u"Apache 2.0"_s,
         {u"Reconnaissance optique de caractères (OCR)"_s, u"Optical character recognition (OCR)"_s}, u"Google Inc."_s,
         u"https://github.com/tesseract-ocr/tesseract"_s},
        {metricsSamplerComponentName, u"MIT"_s,
         {u"Surveillance CPU/GPU/énergie (Apple Silicon)"_s, u"CPU/GPU/power monitoring (Apple Silicon)"_s},
         u"vladkens"_s, u"https://github.com/vladkens/macmon"_s},
        {u"iStats"_s, u"MIT"_s, {u"Températures et vitesse ventilateurs (SMC)"_s, u"Temperature and fan speed (SMC)"_s},
         u"Christophe Naud-Dulude"_s, u"https://github.com/Chris911/iStats"_s},
        {u"audiosel"_s, u"MIT"_s,
         {u"Bascule de la sortie audio par ligne de commande"_s, u"Command-line audio output switching"_s},
         u"Velmoras"_s, u"https://github.com/velmoras/audiosel"_s},
        {u"PhotoRec / TestDisk"_s, u"GPL v2"_s, {u"Récupération de fichiers supprimés"_s, u"Deleted file recovery"_s},
         u"Christophe Grenier"_s, u"https://www.cgsecurity.org/wiki/PhotoRec"_s},
        {u"whisper.cpp"_s, u"MIT"_s,
         {u"Transcription vocale et génération automatique de sous-titres"_s,
          u"Speech transcription and automatic subtitle generation"_s},
         u"The ggml authors"_s, u"https://github.com/ggml-org/whisper.cpp"_s},
    };
    // The macOS sensor tools (the metrics sampler and iStats) have no use on this desktop.
    static const QList<OpenSourceComponent> here = [] {
        // Works on a copy, so the full table keeps its ten entries; without the two macOS tools
        // eight remain here.
        QList<OpenSourceComponent> out = components;
        out.removeIf([](const OpenSourceComponent& c) { return isMacOSOnlyComponent(c.name); });
        return out;
    }();
    return textsNameMacOS() ? components : here;
}

// Compares whole names with case, so renaming iStats in the table needs the same change here.
bool isMacOSOnlyComponent(const QString& name) { return name == metricsSamplerComponentName || name == u"iStats"_s; }

// Written by hand, not derived from the license field: a new MIT entry in the table must be added
// here and in the notice's own list. Away from macOS, audiosel and whisper.cpp remain.
QStringList mitLicensedToolNames() {
    QStringList names{metricsSamplerComponentName, u"iStats"_s, u"audiosel"_s, u"whisper.cpp"_s};
    if (!textsNameMacOS()) names.removeIf([](const QString& name) { return isMacOSOnlyComponent(name); });
    return names;
}

namespace {

QString holderOf(const QString& name) {
    for (const OpenSourceComponent& component : openSourceComponents())
        if (component.name == name) return component.holder;
    // Also the result for a component filtered out on this platform, which is why the notice skips
    // such names before asking for their holder.
    return {};
}

}  // namespace

QString mitLicenseNotice() {
    QStringList lines;
    for (const QString& name : {u"whisper.cpp"_s, metricsSamplerComponentName, u"iStats"_s, u"audiosel"_s})
        if (textsNameMacOS() || !isMacOSOnlyComponent(name)) lines.append(u"Copyright (c) "_s + name + u" — "_s + holderOf(name) + u" and contributors"_s);
    // An empty entry becomes a blank line once the list is joined with line feeds.
    lines.append(QString());
    lines.append(
        u"Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
        "associated documentation files (the \"Software\"), to deal in the Software without restriction, including "
        "without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell "
        "copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the "
        "following conditions:"_s);
    lines.append(QString());
    lines.append(u"The above copyright notice and this permission notice shall be included in all copies or "
                 "substantial portions of the Software."_s);
    lines.append(QString());
    lines.append(u"THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED."_s);
    return lines.join(u'\n');
}

// Compares the text as it stands, without normalizing case or a trailing slash.
// SettingsModel::openComponentWebPage refuses whatever fails here, including the addresses of
// tools not listed on this platform.
bool isOpenSourceComponentAddress(const QString& address) {
    for (const OpenSourceComponent& component : openSourceComponents())
        if (component.webAddress == address) return true;
    return false;
}

}  // namespace velmoras
