#include "Classes/passtheparcel/ParcelSceneSupport.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"

namespace parcel {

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
    // A picture swap keeps the sprite's frame: a language title of another
    // size draws in the English title's frame, as in every other level.
    sprite->setTexture(texture);
}

} // namespace parcel
