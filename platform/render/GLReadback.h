#pragma once
// Pixel read-backs shared by the frame, render targets and their textures.
//
// GL hands rows back bottom row first; these keep that order so each caller
// decides whether it wants GL order (texture rows) or upright (flipVertical).
// The framebuffer binding is restored afterwards, so a read in the middle of
// a visit does not redirect the draws that follow.
namespace eng {

class Image;

// Reads the w x h colour buffer of framebuffer `fbo` into `out`.
void readFramebufferRows(unsigned fbo, int width, int height, Image& out);
// Reads the w x h RGBA texture `texture` into `out` through a temporary FBO.
void readTextureRows(unsigned texture, int width, int height, Image& out);

} // namespace eng
