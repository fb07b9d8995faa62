#pragma once
// Outward calls to the host's Java classes. Each call looks its static method
// up for the current thread; when the class or method is missing the call is
// skipped and the game goes on. Results are never used.
class demoClass {
public:
    demoClass() = delete;

    static void ZemPromotion_ShowMoreButton();
    static void ZemPromotion_HideMoreButton();
    static void ZemPromotion_ShowHomeScreenPopup(bool on);
    static void ShowFullScreenAd();
    // Tells the host the language number as decimal text.
    static void My_LanguageCodeIs(int id);
};
