/*
 * Defines the globals that scenes and the host share, together with a function that puts them back
 * to their load values.
 */
#include "Classes/core/GameState.h"

int LanguageID = 10;
int sound_flag = 1;
int sound_flag_effect = 0;
float ScaleingRatio = 0.85f;
float ScaleingRatio_Btn = 0.0f;
std::atomic<float> ScalePixels{100.0f};
std::atomic<bool> IsScaleWithAnimation{false};
int Which_Page = 1;
int isScrollLayerFirstTime = 0;
bool islanguageopen = false;
bool isDraggbleMenu = false;
int isopen_multi_lang = 0;
eng::Layer* language_main = nullptr;
eng::Layer* Multi_LevelScreen = nullptr;

// Each value repeats its initializer above, so change both together. The two layer pointers are
// only dropped, not released, because they own nothing.
void resetGameState() {
    LanguageID = 10;
    sound_flag = 1;
    sound_flag_effect = 0;
    ScaleingRatio = 0.85f;
    ScaleingRatio_Btn = 0.0f;
    ScalePixels.store(100.0f);
    IsScaleWithAnimation.store(false);
    Which_Page = 1;
    isScrollLayerFirstTime = 0;
    islanguageopen = false;
    isDraggbleMenu = false;
    isopen_multi_lang = 0;
    language_main = nullptr;
    Multi_LevelScreen = nullptr;
}
