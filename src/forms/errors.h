#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace forms {

// A runtime error as the forms runtime raises it: a number and a German message.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& message);

    int number() const { return m_number; }
    QString message() const { return m_message; }

private:
    int m_number;
    QString m_message;
};

// The error numbers the program can meet.
namespace err {
inline constexpr int Overflow = 6;
inline constexpr int FileNotFound = 53;
inline constexpr int InputPastEnd = 62;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ArrayElementMissing = 340;
inline constexpr int InvalidPicture = 481;
} // namespace err

[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const QString& message);

// The one place that reports an error no handler dealt with. The default shows a message box and ends
// the program with a non-zero status; tests install their own reporter.
using ErrorReporter = std::function<void(const QString& message)>;
void setErrorReporter(ErrorReporter reporter);
void reportUnhandled(const QString& message);

// Runs an event handler to completion and hands any exception that escapes it to the reporter: Qt's event
// loop must never see one.
void dispatch(const std::function<void()>& handler);

} // namespace forms
