/*
 * Reads an RSS update feed with a streaming XML reader and picks its newest release. parse walks
 * from the rss element to its channel and hands each item element to readItem, which fills one
 * AppcastItem. The reader's position is shared between them, so every branch must consume the
 * element it is on before the loop asks for the next. newestItem then compares the versions
 * collected.
 */
#include "Velmoras/core/services/AppcastFeed.h"

#include "Velmoras/core/services/VersionComparator.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Serves as an identifier and is compared as text, so the prefix a feed chooses for this namespace
// does not matter.
const QString kSparkleNamespace = u"http://www.andymatuschak.org/xml-namespaces/sparkle"_s;

bool isSparkle(const QXmlStreamReader& xml) { return xml.namespaceUri() == kSparkleNamespace; }

// Expects the reader on the start of an item. Each branch reads or skips through the matching end
// tag, so the loop stops at the item's own end; a branch that left its element open would make the
// loop descend into it or stop early.
void readItem(QXmlStreamReader& xml, AppcastItem& item) {
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (xml.namespaceUri().isEmpty() && name == u"title") {
            item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (xml.namespaceUri().isEmpty() && name == u"link") {
            item.link = QUrl(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        } else if (xml.namespaceUri().isEmpty() && name == u"pubDate") {
            // A date that cannot be parsed leaves an invalid QDateTime and the item is still kept.
            item.publicationDate =
                QDateTime::fromString(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(), Qt::RFC2822Date);
        } else if (xml.namespaceUri().isEmpty() && name == u"enclosure") {
            const QXmlStreamAttributes a = xml.attributes();
            item.enclosureUrl = QUrl(a.value(u"url"_s).toString().trimmed());
            // Attributes fill only a field that is still empty, while the elements below assign
            // outright. With version 120 on the enclosure and 121 in a version element, 121 wins
            // whichever comes first.
            if (item.version.isEmpty()) item.version = a.value(kSparkleNamespace, u"version"_s).toString().trimmed();
            if (item.displayVersion.isEmpty())
                item.displayVersion = a.value(kSparkleNamespace, u"shortVersionString"_s).toString().trimmed();
            xml.skipCurrentElement();
        } else if (isSparkle(xml) && name == u"version") {
            item.version = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isSparkle(xml) && name == u"shortVersionString") {
            item.displayVersion = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isSparkle(xml) && name == u"minimumSystemVersion") {
            item.minimumSystemVersion = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
}

}  // namespace

std::optional<AppcastFeed> AppcastFeed::parse(const QByteArray& data, QString* error) {
    QXmlStreamReader xml(data);
    AppcastFeed feed;
    bool sawChannel = false;
    if (xml.readNextStartElement() && xml.name() == u"rss") {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"channel") {
                xml.skipCurrentElement();
                continue;
            }
            // With several channels, items accumulate in one list, while the title and link of a
            // later channel replace the earlier ones.
            sawChannel = true;
            while (xml.readNextStartElement()) {
                if (xml.namespaceUri().isEmpty() && xml.name() == u"item") {
                    AppcastItem item;
                    readItem(xml, item);
                    feed.items.append(item);
                } else if (xml.namespaceUri().isEmpty() && xml.name() == u"title") {
                    feed.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                } else if (xml.namespaceUri().isEmpty() && xml.name() == u"link") {
                    feed.link = QUrl(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    } else if (!xml.hasError()) {
        // Raised only when the reader has no error yet, so a syntax error keeps its own message.
        xml.raiseError(u"The document is not an RSS feed."_s);
    }
    if (!xml.hasError() && !sawChannel) xml.raiseError(u"The feed has no channel."_s);
    // An error met partway discards the items already read, so callers do not get a partial feed.
    if (xml.hasError()) {
        if (error) *error = xml.errorString();
        return std::nullopt;
    }
    return feed;
}

std::optional<AppcastItem> AppcastFeed::newestItem() const {
    std::optional<AppcastItem> best;
    for (const AppcastItem& item : items) {
        if (item.comparableVersion().isEmpty()) continue;
        // Only a strictly greater version replaces the best one, so among equal versions the first
        // in the feed is kept.
        if (!best || compareVersions(item.comparableVersion(), best->comparableVersion()) > 0) best = item;
    }
    return best;
}

}  // namespace velmoras
