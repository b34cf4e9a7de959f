/*
 * Copies a window's pixels into a memory bitmap, reads them back as 24-bit rows, and writes a BMP
 * file made of a file header, an info header and those pixels. Dossier_Capture only reads the
 * folder variable.
 */
#include "tests/support/capture.h"

#include <cstdlib>
#include <vector>

std::string Dossier_Capture(const char* variable) {
    const char* dossier = std::getenv(variable);
    return dossier != nullptr ? dossier : "";
}

bool Capture_Fenetre(HWND fenetre, const std::string& chemin, bool client_seul) {
    RECT r;
    HDC source;
    int x = 0, y = 0;
    // The client area is read from the window's own DC at 0,0; the whole window is read from the
    // screen DC at the window's screen position.
    if (client_seul) {
        GetClientRect(fenetre, &r);
        source = GetDC(fenetre);
    } else {
        GetWindowRect(fenetre, &r);
        x = r.left;
        y = r.top;
        source = GetDC(nullptr);
    }
    const int w = r.right - r.left, h = r.bottom - r.top;
    bool ecrit = false;
    // A zero-sized window writes nothing and returns false, but its DC is still released.
    if (w > 0 && h > 0) {
        HDC mem = CreateCompatibleDC(source);
        HBITMAP image = CreateCompatibleBitmap(source, w, h);
        HGDIOBJ ancien = SelectObject(mem, image);
        BitBlt(mem, 0, 0, w, h, source, x, y, SRCCOPY);
        // The bitmap is taken back out of the memory DC before GetDIBits reads it.
        SelectObject(mem, ancien);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        // Each row is padded to a multiple of 4 bytes: with w = 5, 15 bytes become 16.
        const DWORD ligne = ((w * 3 + 3) / 4) * 4;
        std::vector<char> pixels(static_cast<size_t>(ligne) * h);
        GetDIBits(mem, image, 0, h, pixels.data(), &bi, DIB_RGB_COLORS);
        BITMAPFILEHEADER fh{};
        fh.bfType = 0x4D42;
        // A 24-bit image has no colour table, so the pixels start right after the two headers.
        fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
        fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
        HANDLE f = CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD n = 0;
            ecrit = WriteFile(f, &fh, sizeof fh, &n, nullptr) &&
                    WriteFile(f, &bi.bmiHeader, sizeof bi.bmiHeader, &n, nullptr) &&
                    WriteFile(f, pixels.data(), static_cast<DWORD>(pixels.size()), &n, nullptr);
            CloseHandle(f);
        }
        DeleteObject(image);
        DeleteDC(mem);
    }
    // Releases the DC on the same window it was taken from, the screen when the whole window was
    // read.
    ReleaseDC(client_seul ? fenetre : nullptr, source);
    return ecrit;
}
