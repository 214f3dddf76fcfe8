#pragma once

#include <QString>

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

} // namespace forms
