/*
 * Computes the factors anew on each call, with nothing cached.
 */
#include "Classes/core/WindowFactors.h"

#include "platform/director/Director.h"

WindowFactors WindowFactors::current() {
    const eng::Size win = eng::Director::instance().getWinSize();
    return {win.width / 1024.0f, win.height / 768.0f};
}
