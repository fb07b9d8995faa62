#include "Classes/passtheparcel/ParcelSceneSupport.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"

namespace parcel {

WindowFactors windowFactors() {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float X = win.width / 1024.0f, Y = win.height / 768.0f;
    return {X, Y, (X + Y) / 2};
}

eng::Vec2 designPoint(const eng::TouchSet& touches) {
    return eng::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void logTouchPoint(eng::Vec2 point) {
    eng::log("==============================");
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", point.x, point.y);
    eng::log("==============================");
}

void showPicture(eng::Sprite* sprite, const char* file) {
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    sprite->setTexture(texture);
    // The pictures a sprite swaps between need not share a size; the new one
    // keeps its own, so hit tests match what is drawn.
    if (texture) sprite->setTextureRect(eng::Rect(eng::Vec2(0, 0), texture->contentSize()));
}

} // namespace parcel
