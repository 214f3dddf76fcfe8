#include "forms/errors.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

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

static void showAndEnd(const QString& message) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), message);
    std::exit(EXIT_FAILURE);
}

static ErrorReporter& reporter() {
    static ErrorReporter current = showAndEnd;
    return current;
}

void setErrorReporter(ErrorReporter newReporter) {
    reporter() = newReporter ? std::move(newReporter) : ErrorReporter(showAndEnd);
}

void reportUnhandled(const QString& message) {
    reporter()(message);
}

void dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& e) {
        reportUnhandled(QStringLiteral("Laufzeitfehler %1:\n\n%2").arg(e.number()).arg(e.message()));
    } catch (const std::exception& e) {
        reportUnhandled(QStringLiteral("Unerwarteter Fehler:\n\n%1").arg(QString::fromLocal8Bit(e.what())));
    }
}

} // namespace forms
