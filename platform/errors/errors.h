#pragma once
// The platform's small error family. Models and controls throw these; exactly one
// place (the guarded dispatch) catches them and shows the standard error dialog.

#include <QString>

#include <exception>

class EPlatformError : public std::exception
{
public:
    explicit EPlatformError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

//! A text that is not an integer, e.g. "'7 ' is not a valid integer value".
class EConvertError : public EPlatformError
{
public:
    using EPlatformError::EPlatformError;
};

//! A file that cannot be opened or read, or holds no valid picture.
class EFileError : public EPlatformError
{
public:
    using EPlatformError::EPlatformError;
};

//! A sound that cannot be opened or played.
class EMediaError : public EPlatformError
{
public:
    using EPlatformError::EPlatformError;
};
