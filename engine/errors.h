#pragma once

#include <stdexcept>
#include <string>

namespace tagwright {

// Every failure the program reports: a class and a message (UTF-8), shown as it stands.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot open file %s"
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}
};

// "Cannot create file %s"
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& path) : Exception("Cannot create file " + path) {}
};

// "Failed to Load Stream"
class EReadError : public Exception {
public:
    EReadError() : Exception("Failed to Load Stream") {}
};

// "Failed to Save Stream"
class EWriteError : public Exception {
public:
    EWriteError() : Exception("Failed to Save Stream") {}
};

// "'%s' is not a valid integer value"
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& text) : Exception("'" + text + "' is not a valid integer value") {}
};

// A document whose content cannot be read; the message says what is wrong, and a load from a
// file puts the file's name in front: "PATH: what is wrong".
class EDocumentFormatError : public Exception {
public:
    using Exception::Exception;
};

// "Text exceeds memo capacity"
class EInvalidOperation : public Exception {
public:
    EInvalidOperation() : Exception("Text exceeds memo capacity") {}
};

}  // namespace tagwright
