#include "shell/molvek_demo.h"

#include "forms/field_reader.h"
#include "forms/runtime.h"
#include "script/slide_line.h"

#include <QDir>

#include <optional>

namespace {

QString unreadableReason(int number) {
    switch (number) {
    case forms::err::FileNotFound:
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    case forms::err::PathNotFound:
        return QStringLiteral("Der Ordner ist nicht vorhanden.");
    default:
        return QStringLiteral(
            "Die Datei kann nicht gelesen werden (keine Leserechte oder keine normale Datei).");
    }
}

} // namespace

bool MolvekDemo::dmo_laden(const QString& scriptName) {
    const QString path = apppath + scriptName;
    std::optional<forms::FieldReader> reader;
    try {
        reader = forms::FieldReader::open(path);
    } catch (const forms::RuntimeError& e) {
        forms::msgBox(QStringLiteral("Das Demo-Skript kann nicht geladen werden:\n%1\n\n%2")
                          .arg(QDir::toNativeSeparators(path), unreadableReason(e.number())));
        return false;
    }

    int n = 0;
    while (!reader->atEnd()) {
        slideline::Record record;
        try {
            // The five reads of one record follow each other without an end-of-file test.
            for (QString& field : record)
                field = reader->readField();
        } catch (const forms::RuntimeError& e) {
            if (e.number() != forms::err::InputPastEnd)
                throw;
            forms::msgBox(QStringLiteral("Das Demo-Skript ist unvollständig:\n%1\n\n"
                                         "Der letzte Eintrag endet vorzeitig und wird übergangen. "
                                         "Vollständige Einträge davor: %2")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(n));
            break;
        }
        ++n;
        List2.addItem(slideline::build(n, record));
    }
    return true;
}
