// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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

// What is wrong with a document's content, as a reader finds it ("not well-formed XML in
// content.xml"). The document load turns it into EDocumentError, which names the file.
class EDocumentContent : public Exception {
public:
    using Exception::Exception;
};

// "%s: %s": a document that cannot be read, and why ("report.docx: not a word-processing
// document (no word/document.xml)").
class EDocumentError : public Exception {
public:
    EDocumentError(const std::string& name, const std::string& problem) : Exception(name + ": " + problem) {}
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

// "FILE line N: WHAT": a fault in a group of a rule kind beyond the classic three, naming the
// rules file (its file name part), the 1-based line and what the line may hold.
class ERulesError : public Exception {
public:
    ERulesError(const std::string& fileName, std::size_t line, const std::string& what)
        : Exception(fileName + " line " + std::to_string(line) + ": " + what) {}
};

// "Text exceeds memo capacity"
class EInvalidOperation : public Exception {
public:
    EInvalidOperation() : Exception("Text exceeds memo capacity") {}
};

}  // namespace tagwright
