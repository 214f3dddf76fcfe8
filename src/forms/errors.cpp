/*
 * Turns error numbers into RuntimeError exceptions. The one-argument `raise` looks up the German
 * standard message for the number, and both overloads always throw.
 */
#include "forms/errors.h"

namespace forms {

RuntimeError::RuntimeError(int number, const QString& message)
    : std::runtime_error(message.toStdString()), m_number(number), m_message(message) {}

static QString standardMessage(int number) {
    switch (number) {
    case err::Overflow:
        return QStringLiteral("Überlauf");
    case err::FileNotFound:
        return QStringLiteral("Datei nicht gefunden");
    case err::InputPastEnd:
        return QStringLiteral("Einlesen hinter Dateiende");
    case err::PathFileAccess:
        return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case err::PathNotFound:
        return QStringLiteral("Pfad nicht gefunden");
    case err::ArrayElementMissing:
        return QStringLiteral("Steuerelementfeld-Element existiert nicht");
    case err::InvalidPicture:
        return QStringLiteral("Ungültiges Bild");
    // Any number without its own text, such as 5, gets the generic application-error message.
    default:
        return QStringLiteral("Anwendungsfehler");
    }
}

void raise(int number) {
    throw RuntimeError(number, standardMessage(number));
}

void raise(int number, const QString& message) {
    throw RuntimeError(number, message);
}

} // namespace forms
