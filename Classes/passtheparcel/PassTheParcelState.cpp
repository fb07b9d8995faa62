/*
 * Defines the values the level's scenes share, and a reset that repeats each starting value given
 * here; a change to one must be made in both places.
 */
#include "Classes/passtheparcel/PassTheParcelState.h"

#include <algorithm>
#include <iterator>

int check_gift = 1;
int change_gift = 1;
int check_which_char[10] = {};
int check_girl[10] = {};
int only_once_check_char = 0;
int only_once_vocal = 0;
int check_toy_random = 0;

void resetPassTheParcelState() {
    check_gift = 1;
    change_gift = 1;
    std::fill(std::begin(check_which_char), std::end(check_which_char), 0);
    std::fill(std::begin(check_girl), std::end(check_girl), 0);
    only_once_check_char = 0;
    only_once_vocal = 0;
    check_toy_random = 0;
}
