#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPButton.h"

class KPLabel;

// A button with a caption (a KPLabel at z-order 2, in front of the pictures, at the button's origin).
class KPTextButton : public KPButton {
public:
    static KPTextButton* create(const rapidjson::Value& options);

    KPComponent* clone() override;

    void setText(const std::string& text);
    void setFontSize(int size);
    void setFontName(const std::string& fontName);
    void setTextColor(float red, float green, float blue);
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    void setGravity(int gravity);
    KPLabel* getCaption() const { return caption; }

private:
    KPTextButton() = default;
    bool initCaption();

    KPLabel* caption = nullptr;  // a child
};
