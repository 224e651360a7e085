#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/parse/componet/KPComponent.h"

class KPImageView;
class KPSprite;

// One side of a card made of stacked sprites that switch together between their normal and their
// grey look. Images added with appendKPImageWithFrameName are not kept and keep their look.
class KPCardSprite : public KPComponent {
public:
    static KPCardSprite* create();
    ~KPCardSprite() override;

    // Null (and nothing added) when the picture cannot be made.
    KPSprite* apendSprite(const std::string& fileName, int zOrder);
    KPSprite* appendSpriteWithFrameName(const std::string& frameName, int zOrder);
    KPImageView* appendKPImageWithFrameName(const std::string& frameName, int zOrder);

    void setSpriteEnable(bool enable);
    // Sprites whose name is in `keep` stay as they are.
    void setSpriteEnable(bool enable, const std::vector<std::string>& keep);

    engine::Node* getRendNode() override;

    const std::vector<std::string>& getFileNames() const { return fileNames; }
    const std::vector<std::string>& getFrameNames() const { return frameNames; }
    const std::vector<KPSprite*>& getFileSprites() const { return fileSprites; }
    const std::vector<KPSprite*>& getFrameSprites() const { return frameSprites; }

private:
    KPCardSprite() = default;
    void rebuild(bool enable, const std::vector<std::string>& keep, bool fromFrames);

    std::vector<std::string> fileNames;
    std::vector<std::string> frameNames;
    std::vector<KPSprite*> fileSprites;   // retained, parallel to fileNames
    std::vector<KPSprite*> frameSprites;  // retained, parallel to frameNames
};
