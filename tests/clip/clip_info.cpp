// Tells what a GIF holds, as giflib reads it: "FRAMES WIDTH HEIGHT TOTAL_CS
// LOOPS", the frames' delays summed in centiseconds and whether it loops.
// Exit 1 when the file is no GIF giflib can read.
#include <gif_lib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: clip_info FILE.gif\n", stderr);
        return 2;
    }
    int code = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &code);
    if (gif == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[1], GifErrorString(code));
        return 1;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        std::fprintf(stderr, "%s: %s\n", argv[1], GifErrorString(gif->Error));
        DGifCloseFile(gif, &code);
        return 1;
    }
    long total = 0;
    bool loops = false;
    for (int f = 0; f < gif->ImageCount; ++f) {
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(gif, f, &control) == GIF_OK) total += control.DelayTime;
        const SavedImage& image = gif->SavedImages[f];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                loops = true;
            }
        }
    }
    std::printf("%d %d %d %ld %s\n", gif->ImageCount, gif->SWidth, gif->SHeight, total,
                loops ? "loops" : "once");
    DGifCloseFile(gif, &code);
    return 0;
}
