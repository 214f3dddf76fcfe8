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

QString fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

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
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
    m_last = {m_line, m_pos, m_atLineStart, false, false};
    if (m_pos >= m_text.size()) {
        if (!m_afterComma)
            raise(err::InputPastEnd);
        m_afterComma = false;
        m_last.endsLine = true;
        return {};
    }

    QString field;
    if (m_text[m_pos] == u'"') {
        // Quoted: everything up to the closing quote, commas and line ends included; what follows the
        // closing quote up to the delimiter is dropped.
        m_last.quoted = true;
        ++m_pos;
        while (m_pos < m_text.size()) {
            const qsizetype quote = m_text.indexOf(u'"', m_pos);
            const qsizetype end = quote < 0 ? m_text.size() : quote;
            for (qsizetype i = m_pos; i < end; ++i) {
                // Counted for line numbers only; the field keeps its line ends as written.
                const qsizetype length = lineEndLength(i);
                if (length > 0) {
                    ++m_line;
                    i += length - 1;
                }
            }
            field += QStringView(m_text).sliced(m_pos, end - m_pos);
            m_pos = end;
            if (quote < 0)
                break;
            if (quote + 1 < m_text.size() && m_text[quote + 1] == u'"') {
                field += u'"';
                m_pos = quote + 2;
                continue;
            }
            m_pos = quote + 1;
            break;
        }
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype begin = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        while (end > begin && isBlank(m_text[end - 1]))
            --end;
        field = m_text.sliced(begin, end - begin);
    }
    m_last.endsLine = m_pos >= m_text.size() || m_text[m_pos] != u',';
    skipDelimiter();
    return field;
}

void FieldReader::skipDelimiter() {
    m_afterComma = false;
    if (m_pos >= m_text.size())
        return;
    if (m_text[m_pos] == u',') {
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
