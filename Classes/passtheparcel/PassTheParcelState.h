#pragma once
// What the four scenes of the pass-the-parcel level hand on to each other:
// the four picks, the parcel's layer, the spot of the child holding it and
// the toy inside. Plain globals, like the game's other shared state.
//
// A play starts in the choosing scene, which clears everything here except
// `change_gift`: a new play's parcel starts where the last one stopped.

// Layer of the parcel to be unwrapped next, 1 to 7; 8 once the seventh is off.
extern int check_gift;
// Spot (1 to 4) of the child who holds the parcel.
extern int change_gift;
// Entries 1 to 4: the picks in pick order as character numbers 1 to 8; the
// passing game rewrites each once to the child's number 1 to 4 within its sex.
extern int check_which_char[10];
// Entries 1 to 4: 1 when that pick is a girl (set by the rewrite).
extern int check_girl[10];
// 1 once the passing game has rewritten the picks in this play.
extern int only_once_check_char;
// 1 once the passing game has been entered in this play.
extern int only_once_vocal;
// The toy in the parcel, 1 to 13.
extern int check_toy_random;

// Back to the values at load (tests start each case from a fresh state).
void resetPassTheParcelState();
