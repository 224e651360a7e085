#pragma once

#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

// A picture from a sheet frame or an image file, drawn plainly or as a nine-slice image (the base's
// scale9 settings at creation). A disabled plain picture is drawn grey. A picture that cannot be made
// leaves the view empty: no render node, zero sizes.
class KPImageView : public KPComponent {
public:
    static KPImageView* create(const rapidjson::Value& options);
    // From an image file; with `registerImage` the file goes to the resource registry under the scene.
    static KPImageView* createImageName(const std::string& file, int sceneId, bool registerImage);
    static KPImageView* createWithFrameName(const std::string& frameName);
    static KPImageView* create(const std::string& frameName, const engine::Rect& capInsets,
                               const engine::Size& size);
    static KPImageView* createWithImageName(int sceneId, const std::string& file,
                                            const engine::Rect& capInsets, const engine::Size& size);

    void initView(const std::string& frameName);
    void initViewWithImageName(const std::string& file, int sceneId, bool registerImage);

    void changeFrameName(const std::string& frameName);
    // Nine-slice pictures only: rebuilt from the frame with these insets, drawn at this size.
    void changeCapInset(const engine::Rect& capInsets, const engine::Size& size);
    void changeCCScale9Size(const engine::Size& size);
    engine::Size getCCScale9Size() const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const;
    bool isFlipY() const;
    void setOpacity(uint8_t opacity) override;
    float getOpacity() const;
    void runOpacityAction(float duration, uint8_t opacity);
    // Fades, then calls the target's selector with this view.
    void runOpacityAction(float duration, uint8_t opacity, engine::Ref* target,
                          engine::SEL_CallFuncO selector);
    void setCanCancelPressed(bool can) { canCancelPressed = can; }
    bool isCanCancelPressed() const { return canCancelPressed; }
    int getPressState() const { return pressState; }
    const std::string& getImageName() const { return imageName; }
    bool isFromFile() const { return fromFile; }
    engine::Sprite* getSprite() const { return sprite; }
    engine::Scale9Sprite* getNineSlice() const { return nineSlice; }

    engine::Node* getRendNode() override;
    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    void onTouchCancelled() override;
    KPComponent* clone() override;
    void setEnable(bool enable) override;
    void setAnchPoint(const engine::Vec2& anchor) override;
    engine::Size getSize() override;
    virtual engine::Size getTextureSize();

private:
    KPImageView() = default;
    static KPImageView* make();
    // The nine-slice look at this size; the picture is set afterwards.
    void setNineSlice(const engine::Rect& capInsets, const engine::Size& size);
    void removePicture();
    void showPicture(engine::Sprite* plain, engine::Scale9Sprite* nine);
    // The picture of that name, from a file or a frame as fromFile says, nine-sliced at the
    // description's size when the description asks for it.
    void showImage(const std::string& name);
    engine::Scale9Sprite* nineSliceOf(const std::string& frameName, const engine::Rect& insets,
                                      const engine::Size& size) const;

    int pressState = 0;
    engine::Sprite* sprite = nullptr;           // a child, or null
    engine::Scale9Sprite* nineSlice = nullptr;  // a child, or null
    std::string imageName;
    bool fromFile = false;
    int sceneId = 0;
    bool canCancelPressed = false;
};

// A row of components laid out left to right and placed as a whole by a horizontal anchor (0 left
// edge, 0.5 centre, 1 right edge at the panel's origin), vertically centred.
class KPImagePanel : public KPComponent {
public:
    static KPImagePanel* create();
    ~KPImagePanel() override;

    void apendComponent(KPComponent* component);
    void setAnchPoint(const engine::Vec2& anchor) override;
    engine::Node* getRowLayer() const { return rowLayer; }

private:
    KPImagePanel() = default;
    void updateAnch();

    engine::Vec2 rowAnchor{0.5f, 0.5f};
    std::vector<KPComponent*> components;  // retained
    engine::Node* rowLayer = nullptr;      // a child
};
