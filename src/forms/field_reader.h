#pragma once

#include <QByteArray>
#include <QString>

namespace forms {

// Text from a file of the original platform: Windows-1252, unless the bytes start with a UTF-8 byte order
// mark or are valid UTF-8 holding non-ASCII characters.
QString decodeText(const QByteArray& bytes);

// Sequential reading of comma-separated fields from a text file, as the classic Input # statement does:
// a field ends at a comma or a line end (CR LF, LF or CR); spaces around an unquoted field are dropped;
// double quotes keep commas and are removed. Columns count characters, not bytes.
class FieldReader {
public:
    // Reads the whole file; raises FileNotFound, PathNotFound or PathFileAccess when it cannot.
    static FieldReader open(const QString& path);
    static FieldReader fromText(QString text);

    // True when only white space is left: blank lines at the end of a file do not start another record.
    bool atEnd() const;

    // Raises InputPastEnd when the text is used up.
    QString readField();

private:
    explicit FieldReader(QString text) : m_text(std::move(text)) {}
    void skipDelimiter();

    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace forms
