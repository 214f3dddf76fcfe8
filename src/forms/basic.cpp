#include "forms/basic.h"

#include "forms/errors.h"

#include <limits>

namespace forms {

Integer checked16(long long value) {
    // The accepted range is -32768 to 32767. A value such as 40000 raises Overflow, and `raise`
    // does not return.
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
        raise(err::Overflow);
    return static_cast<Integer>(value);
}

QString trimSpaces(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin).toString();
}

double val(QStringView text) {
    // Collect the characters that form the number, skipping blanks as the classic Val() does.
    QString number;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() &&
               (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    const auto takeDigits = [&] {
        bool any = false;
        // Blanks are skipped before and between digits, so "1 2 3" reads as 123. The check
        // `unicode() < 128` keeps non-ASCII digits out.
        for (skipBlanks(); i < text.size() && text[i].isDigit() && text[i].unicode() < 128; skipBlanks()) {
            number += text[i++];
            any = true;
        }
        return any;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    bool mantissa = takeDigits();
    if (i < text.size() && text[i] == u'.') {
        number += text[i++];
        // A mantissa needs digits on at least one side of the point: ".5" and "5." are numbers,
        // but a lone "." gives 0.
        mantissa = takeDigits() || mantissa;
    }
    if (!mantissa)
        return 0.0;
    if (i < text.size() && QStringLiteral("EeDd").contains(text[i])) {
        const QString before = number;
        const qsizetype at = i;
        number += u'e';
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            number += text[i++];
        if (!takeDigits()) {
            number = before;
            i = at;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A result that does not fit a double, such as from "1e999", gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

QString displayLines(const QString& text) {
    QString lines = text;
    // The two-character pairs are replaced before lone CRs. Otherwise CR LF would turn into two
    // line feeds.
    lines.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}

} // namespace forms
