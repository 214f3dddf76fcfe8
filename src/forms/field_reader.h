#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace forms {

// Text from a file of the original platform: Windows-1252, unless the bytes start with a UTF-8 byte order
// mark or are valid UTF-8 holding non-ASCII characters. One pass over the bytes either way.
QString decodeText(const QByteArray& bytes);
QString fromWindows1252(QByteArrayView bytes);

// Sequential reading of comma-separated fields from a text file, as the classic Input # statement does:
// a field ends at a comma or a line end (CR LF, LF CR, LF or CR); spaces around an unquoted field are
// dropped; double quotes keep commas and line ends and are removed, and a doubled quote inside them stands
// for one quote. Columns count characters, not bytes.
class FieldReader {
public:
    // Reads the whole file; raises FileNotFound, PathNotFound or PathFileAccess when it cannot.
    static FieldReader open(const QString& path);
    static FieldReader fromText(QString text);

    // True when only white space is left: blank lines at the end of a file do not start another record.
    bool atEnd() const { return m_pos >= m_contentEnd; }

    // Raises InputPastEnd when the text is used up. A comma at the very end is followed by one empty field.
    QString readField();
    // The same into `field`, reusing its memory: a long script reads a hundred thousand fields.
    void readField(QString& field);

    // What the last readField() met, for messages that name the place of a mistake.
    struct FieldPlace {
        int line = 0;            // 1-based line the field starts on
        qsizetype start = 0;     // position of its first character (its opening quote when quoted)
        bool startsLine = false; // only blanks stand before it on its line
        bool quoted = false;
        bool endsLine = false; // a line end or the end of the text follows it, not a comma
        bool unclosed = false; // quoted, and no closing quote follows: the field runs to the end of the text
        bool droppedAfterQuote = false; // text between its closing quote and the delimiter was dropped
    };
    const FieldPlace& lastField() const { return m_last; }
    const QString& text() const { return m_text; }

private:
    explicit FieldReader(QString text);
    // Length of the line end at `pos`: 2 for CR LF and LF CR, 1 for a lone CR or LF, 0 for none.
    qsizetype lineEndLength(qsizetype pos) const;
    void skipDelimiter();

    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_contentEnd = 0; // just after the last character that is not white space
    int m_line = 1;
    bool m_atLineStart = true;
    bool m_afterComma = false;
    FieldPlace m_last;
};

} // namespace forms
