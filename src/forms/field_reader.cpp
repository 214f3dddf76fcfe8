#include "forms/field_reader.h"

#include "forms/errors.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace forms {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes keep their C1 code.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool isWhiteSpace(QChar c) {
    // 0x1A is the end-of-file mark that old editors append.
    return isBlank(c) || isLineEnd(c) || c == QChar(0x1A);
}

} // namespace

QString fromWindows1252(QByteArrayView bytes) {
    // Latin-1 first (Qt widens it many bytes at a time), then the few characters of 0x80 to 0x9F.
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (const unsigned offset = c.unicode() - 0x80u; offset < kCp1252High.size())
            c = QChar(kCp1252High[offset]);
    }
    return text;
}

QString decodeText(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.sliced(bom.size()));

    const auto firstHigh = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (firstHigh == bytes.end())
        return QString::fromLatin1(bytes);
    // Windows-1252 text is rarely valid UTF-8 beyond its first accented letter, so this check ends early.
    const QByteArrayView rest(firstHigh, bytes.end());
    if (rest.isValidUtf8())
        return QString::fromUtf8(bytes);
    return fromWindows1252(bytes);
}

FieldReader FieldReader::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        raise(info.dir().exists() ? err::FileNotFound : err::PathNotFound);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        raise(err::PathFileAccess);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raise(err::PathFileAccess);
    return FieldReader(decodeText(bytes));
}

FieldReader FieldReader::fromText(QString text) {
    return FieldReader(std::move(text));
}

FieldReader::FieldReader(QString text) : m_text(std::move(text)) {
    m_contentEnd = m_text.size();
    while (m_contentEnd > 0 && isWhiteSpace(m_text[m_contentEnd - 1]))
        --m_contentEnd;
}

qsizetype FieldReader::lineEndLength(qsizetype pos) const {
    if (pos >= m_text.size() || !isLineEnd(m_text[pos]))
        return 0;
    const bool pair = pos + 1 < m_text.size() && isLineEnd(m_text[pos + 1]) && m_text[pos + 1] != m_text[pos];
    return pair ? 2 : 1;
}

QString FieldReader::readField() {
    QString field;
    readField(field);
    return field;
}

void FieldReader::readField(QString& field) {
    field.resize(0);
    // Read through a constant view: indexing the member string itself would check for sharing at every
    // character.
    const QStringView text = m_text;
    while (m_pos < text.size() && isBlank(text[m_pos]))
        ++m_pos;
    m_last = {m_line, m_pos, m_atLineStart, false, false};
    if (m_pos >= text.size()) {
        if (!m_afterComma)
            raise(err::InputPastEnd);
        m_afterComma = false;
        m_last.endsLine = true;
        return;
    }

    if (text[m_pos] == u'"') {
        // Quoted: everything up to the closing quote, commas and line ends included; what follows the
        // closing quote up to the delimiter is dropped.
        m_last.quoted = true;
        ++m_pos;
        while (m_pos < text.size()) {
            const qsizetype quote = text.indexOf(u'"', m_pos);
            const qsizetype end = quote < 0 ? text.size() : quote;
            // Line ends are counted for line numbers only; the field keeps them as written. Most fields
            // have none, which a search finds faster than a look at every character.
            const QStringView part = text.sliced(m_pos, end - m_pos);
            if (part.contains(u'\n') || part.contains(u'\r')) {
                for (qsizetype i = m_pos; i < end; ++i) {
                    if (isLineEnd(text[i])) {
                        ++m_line;
                        i += lineEndLength(i) - 1;
                    }
                }
            }
            field += text.sliced(m_pos, end - m_pos);
            m_pos = end;
            if (quote < 0) {
                m_last.unclosed = true;
                break;
            }
            if (quote + 1 < text.size() && text[quote + 1] == u'"') {
                field += u'"';
                m_pos = quote + 2;
                continue;
            }
            m_pos = quote + 1;
            break;
        }
        while (m_pos < text.size() && text[m_pos] != u',' && !isLineEnd(text[m_pos])) {
            m_last.droppedAfterQuote = m_last.droppedAfterQuote || !isWhiteSpace(text[m_pos]);
            ++m_pos;
        }
    } else {
        const qsizetype begin = m_pos;
        while (m_pos < text.size() && text[m_pos] != u',' && !isLineEnd(text[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        while (end > begin && isBlank(text[end - 1]))
            --end;
        field.append(text.sliced(begin, end - begin));
    }
    m_last.endsLine = m_pos >= text.size() || text[m_pos] != u',';
    skipDelimiter();
}

void FieldReader::skipDelimiter() {
    m_afterComma = false;
    if (m_pos >= m_text.size())
        return;
    if (QStringView(m_text)[m_pos] == u',') {
        ++m_pos;
        m_afterComma = true;
        m_atLineStart = false;
    } else if (const qsizetype length = lineEndLength(m_pos)) {
        m_pos += length;
        ++m_line;
        m_atLineStart = true;
    }
}

} // namespace forms
