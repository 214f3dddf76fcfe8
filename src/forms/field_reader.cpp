#include "forms/field_reader.h"

#include "forms/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace forms {

QString decodeText(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.sliced(bom.size()));

    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        return QString::fromLatin1(bytes);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;

    QStringDecoder cp1252("windows-1252", QStringDecoder::Flag::Stateless);
    if (cp1252.isValid())
        return cp1252(bytes);
    return QString::fromLatin1(bytes);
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

static bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

static bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool FieldReader::atEnd() const {
    for (qsizetype i = m_pos; i < m_text.size(); ++i) {
        // 0x1A is the end-of-file mark that old editors append.
        if (!isBlank(m_text[i]) && !isLineEnd(m_text[i]) && m_text[i] != QChar(0x1A))
            return false;
    }
    return true;
}

QString FieldReader::readField() {
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
    if (m_pos >= m_text.size())
        raise(err::InputPastEnd);

    QString field;
    if (m_text[m_pos] == u'"') {
        // Quoted: everything up to the closing quote, commas and line ends included; what follows the
        // closing quote up to the delimiter is dropped.
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        const qsizetype end = close < 0 ? m_text.size() : close;
        field = m_text.sliced(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? m_text.size() : close + 1;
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
    skipDelimiter();
    return field;
}

void FieldReader::skipDelimiter() {
    if (m_pos >= m_text.size())
        return;
    if (m_text[m_pos] == u',') {
        ++m_pos;
    } else if (m_text[m_pos] == u'\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
            ++m_pos;
    } else if (m_text[m_pos] == u'\n') {
        ++m_pos;
    }
}

} // namespace forms
