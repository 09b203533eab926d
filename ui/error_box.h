// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <string>

// The program's one error handler. Every handler invocation runs through Guard, so an
// exception that escapes a command (or the creation step) is shown here and the program then
// goes on with its next event.
class ErrorBox {
public:
    // Receives what the box would show; tests install one to capture instead of showing.
    using Presenter = std::function<void(const QString& title, const QString& text)>;

    // The message as shown: "." appended when it is not empty and its last character's code
    // is greater than that of ".".
    static QString Text(const QString& message);

    // Runs the handler; an exception escaping it is shown and swallowed.
    static void Guard(const std::function<void()>& handler);

    // Shows the modal box: the application title, the stop icon, one OK button.
    static void Show(const QString& message);

    // An empty presenter restores the real modal box.
    static void SetPresenter(Presenter presenter);
};
