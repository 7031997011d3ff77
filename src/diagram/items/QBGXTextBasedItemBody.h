// QBGXTextBasedItemBody is the body of an expression or a subquery: its SQL above its fields. A subquery's has a button
// in the title band.
#pragma once

#include "diagram/items/QBGXBaseItemBody.h"

namespace QB::DiagramGX {

class QBGXButton;

class QBGXTextBasedItemBody : public QBGXBaseItemBody {
public:
    explicit QBGXTextBasedItemBody(bool isSubquery);

    bool isSubquery() const { return _editButton != nullptr; }
    /// Null for an expression.
    QBGXButton* editButton() const { return _editButton; }

    const std::string& text() const { return _text; }
    /// Line breaks, with the blanks around them, and tabs are each shown as one blank.
    void setText(const std::string& text);

    void paint(GXPaintConfig& config) override;

protected:
    const ColorSettings& colorSettings() const override;
    std::string titleName() const override;
    int titleBandReserve() const override;
    void customLayout() override;

private:
    void updateTextLabelSize();

    QBGXButton* _editButton;
    QBGXScrollView* _textScrollView = nullptr;
    GXLabel* _textLabel = nullptr;
    std::string _text;
};

} // namespace QB::DiagramGX
