#pragma once

#include <QTextEdit>

#include "editor.h"
#include "rich_text.h"

// The window's document editor (RichEdit1): a QTextEdit that keeps the engine's Editor
// contract. QTextDocument counts a paragraph break as one position; this adapter counts it as
// CR LF, two positions, and converts formats to and from the engine's in one place.
class RichEdit : public QTextEdit, public tagwright::Editor {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);

    // Lines.Clear: an empty document whose typed text gets the default character format.
    void clearDocument();
    // Replaces the whole document (load), and reads it back (save, copy).
    void setRichText(const tagwright::RichText& document);
    tagwright::RichText toRichText() const;

    // The editor's own clipboard commands: the selection as RTF, HTML and plain text; paste of
    // RTF (through the engine's reader), else HTML, else plain text, reduced to paragraphs of
    // formatted text.
    void CopyToClipboard();
    void PasteFromClipboard();

    // tagwright::Editor
    std::u16string Text() const override;
    std::int32_t TextLength() const override;
    void SetSelStart(std::int32_t p) override;
    void SetSelLength(std::int32_t n) override;
    std::int32_t SelStart() const override;
    std::int32_t SelLength() const override;
    tagwright::TFontStyles SelStyle() const override;
    std::int32_t SelSize() const override;
    tagwright::TColor SelColor() const override;
    void InsertText(std::u16string_view text) override;
    std::int32_t AttributeRunEnd(std::int32_t p) const override;
};
