// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/DisplayServiceX11.cpp
// Display mode changes on X11: RandR 1.2 CRTC modes, or RandR 1.1 screen sizes.
#include "platform/DisplayServiceX11.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <optional>

// Xlib's macros (None, Bool, Status, ...) clash with Qt names, so its headers come last.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace zandor::platform {
namespace {

// Xlib reports protocol errors to one process-wide handler whose default ends the program.
// While a request runs, a handler that only notes the error takes its place; the previous
// one comes back when the trap goes out of scope. Everything runs on the UI thread.
class XErrorTrap {
  public:
    explicit XErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        failed_ = false;
        previous_ = XSetErrorHandler(&note);
    }
    ~XErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether any request sent so far under the trap failed.
    bool failed() const {
        XSync(display_, False);
        return failed_;
    }

  private:
    static int note(Display*, XErrorEvent*) {
        failed_ = true;
        return 0;
    }
    static inline bool failed_ = false;
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// Owners of the structures RandR hands out.
template <typename T, void (*Free)(T*)>
struct XrrDeleter {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};
using ResourcesPtr =
    std::unique_ptr<XRRScreenResources, XrrDeleter<XRRScreenResources, XRRFreeScreenResources>>;
using OutputPtr = std::unique_ptr<XRROutputInfo, XrrDeleter<XRROutputInfo, XRRFreeOutputInfo>>;
using CrtcPtr = std::unique_ptr<XRRCrtcInfo, XrrDeleter<XRRCrtcInfo, XRRFreeCrtcInfo>>;
using ConfigPtr = std::unique_ptr<XRRScreenConfiguration,
                                  XrrDeleter<XRRScreenConfiguration, XRRFreeScreenConfigInfo>>;

// X11 coordinates and sizes are 16-bit; no mode is larger, and sums of positions and
// sizes stay far from int overflow below this bound.
constexpr std::int32_t kLargestX11Size = 32767;

bool turnedSideways(Rotation rotation) {
    return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
}

// The root window of the X screen that `window` is on; the default screen's when the
// window is null or has no native window yet.
Window rootWindowOf(Display* display, const QWidget* window) {
    if (window) {
        if (const WId id = window->window()->effectiveWinId()) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, static_cast<Window>(id), &attributes) != 0 &&
                attributes.root != 0) {
                return attributes.root;
            }
        }
    }
    return DefaultRootWindow(display);
}

int screenNumberOf(Display* display, Window root) {
    for (int i = 0; i < ScreenCount(display); ++i) {
        if (RootWindow(display, i) == root) return i;
    }
    return DefaultScreen(display);
}

// The physical size to announce for a screen of `pixels`, keeping the current density;
// 96 dots per inch when the server states no physical size.
int millimetres(int pixels, int currentPixels, int currentMillimetres) {
    if (currentPixels <= 0 || currentMillimetres <= 0) {
        return static_cast<int>(pixels * 25.4 / 96.0 + 0.5);
    }
    return static_cast<int>(static_cast<double>(pixels) * currentMillimetres / currentPixels + 0.5);
}

class X11DisplayService final : public DisplayService {
  public:
    explicit X11DisplayService(RandrInterface which) : which_(which) {}

    void changeResolution(std::int32_t width, std::int32_t height, const QWidget* window) override {
        if (width < 1 || height < 1 || width > kLargestX11Size || height > kLargestX11Size) {
            return;
        }
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display* display = x11 ? x11->display() : nullptr;
        if (!display) return;

        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
            !XRRQueryVersion(display, &major, &minor)) {
            return;
        }
        const bool hasCrtcs = major > 1 || (major == 1 && minor >= 2);

        XErrorTrap trap(display);
        const Window root = rootWindowOf(display, window);
        const QString screenName =
            window && window->screen() ? window->screen()->name() : QString();
        switch (which_) {
            case RandrInterface::Automatic:
                if (hasCrtcs && changeCrtcMode(display, root, screenName, width, height, trap)) {
                    return;
                }
                changeScreenSize(display, root, width, height);
                return;
            case RandrInterface::Crtc:
                if (hasCrtcs) changeCrtcMode(display, root, screenName, width, height, trap);
                return;
            case RandrInterface::ScreenSize:
                changeScreenSize(display, root, width, height);
                return;
        }
    }

  private:
    // Sets the mode of the CRTC that drives the window's output (by the name Qt gives its
    // screen; else the primary output; else the first lit one). Returns false when the
    // server drives no output through a CRTC, so that the caller may try RandR 1.1; true
    // once such an output was found, whether or not the mode could be set.
    static bool changeCrtcMode(Display* display, Window root, const QString& screenName, int width,
                               int height, const XErrorTrap& trap) {
        ResourcesPtr resources(XRRGetScreenResourcesCurrent(display, root));
        if (!resources || resources->noutput == 0) {
            // Nothing known yet without asking the server to probe its outputs.
            resources.reset(XRRGetScreenResources(display, root));
        }
        if (!resources) return false;

        const RROutput primary = XRRGetOutputPrimary(display, root);
        OutputPtr output;
        int rank = 0;  // 3: named like the window's screen, 2: primary, 1: first lit
        for (int i = 0; i < resources->noutput && rank < 3; ++i) {
            OutputPtr candidate(XRRGetOutputInfo(display, resources.get(), resources->outputs[i]));
            if (!candidate || candidate->crtc == 0 || candidate->connection == RR_Disconnected) {
                continue;
            }
            const QString name = QString::fromLocal8Bit(candidate->name, candidate->nameLen);
            const int candidateRank = (!screenName.isEmpty() && name == screenName) ? 3
                                      : resources->outputs[i] == primary            ? 2
                                                                                    : 1;
            if (candidateRank > rank) {
                rank = candidateRank;
                output = std::move(candidate);
            }
        }
        if (!output) return false;

        const RRCrtc crtc = output->crtc;
        CrtcPtr crtcInfo(XRRGetCrtcInfo(display, resources.get(), crtc));
        if (!crtcInfo) return true;

        // A CRTC turned on its side shows a mode of height x width as width x height.
        const bool sideways = turnedSideways(crtcInfo->rotation);
        const auto modeWidth = static_cast<unsigned int>(sideways ? height : width);
        const auto modeHeight = static_cast<unsigned int>(sideways ? width : height);
        std::optional<RRMode> mode;
        for (int i = 0; i < output->nmode && !mode; ++i) {
            for (int k = 0; k < resources->nmode; ++k) {
                const XRRModeInfo& info = resources->modes[k];
                if (info.id == output->modes[i] && info.width == modeWidth &&
                    info.height == modeHeight) {
                    mode = info.id;
                    break;
                }
            }
        }
        if (!mode) return true;

        // The screen must hold every lit CRTC: it grows before the change and shrinks after.
        int newWidth = crtcInfo->x + width;
        int newHeight = crtcInfo->y + height;
        for (int i = 0; i < resources->ncrtc; ++i) {
            if (resources->crtcs[i] == crtc) continue;
            CrtcPtr other(XRRGetCrtcInfo(display, resources.get(), resources->crtcs[i]));
            if (!other || other->mode == 0) continue;
            newWidth = std::max(newWidth, other->x + static_cast<int>(other->width));
            newHeight = std::max(newHeight, other->y + static_cast<int>(other->height));
        }
        int minWidth = 0;
        int minHeight = 0;
        int maxWidth = 0;
        int maxHeight = 0;
        if (!XRRGetScreenSizeRange(display, root, &minWidth, &minHeight, &maxWidth, &maxHeight) ||
            newWidth < minWidth || newHeight < minHeight || newWidth > maxWidth ||
            newHeight > maxHeight) {
            return true;
        }

        const int screen = screenNumberOf(display, root);
        const int oldWidth = DisplayWidth(display, screen);
        const int oldHeight = DisplayHeight(display, screen);
        const int oldWidthMm = DisplayWidthMM(display, screen);
        const int oldHeightMm = DisplayHeightMM(display, screen);
        auto resizeScreen = [&](int w, int h) {
            XRRSetScreenSize(display, root, w, h, millimetres(w, oldWidth, oldWidthMm),
                             millimetres(h, oldHeight, oldHeightMm));
        };

        const int grownWidth = std::max(oldWidth, newWidth);
        const int grownHeight = std::max(oldHeight, newHeight);
        const bool grows = grownWidth != oldWidth || grownHeight != oldHeight;
        if (grows) {
            resizeScreen(grownWidth, grownHeight);
            if (trap.failed()) return true;
        }
        const Status status =
            XRRSetCrtcConfig(display, resources.get(), crtc, CurrentTime, crtcInfo->x, crtcInfo->y,
                             *mode, crtcInfo->rotation, crtcInfo->outputs, crtcInfo->noutput);
        if (status != RRSetConfigSuccess || trap.failed()) {
            // The mode was refused: the screen goes back to the size it had, so that no
            // area beyond the monitor is left over.
            if (grows) resizeScreen(oldWidth, oldHeight);
            return true;
        }
        if (newWidth != grownWidth || newHeight != grownHeight) resizeScreen(newWidth, newHeight);
        return true;
    }

    // Picks the screen size of that width and height from the RandR 1.1 list, keeping the
    // rotation and leaving the refresh rate to the server.
    static void changeScreenSize(Display* display, Window root, int width, int height) {
        ConfigPtr config(XRRGetScreenInfo(display, root));
        if (!config) return;
        Rotation rotation = RR_Rotate_0;
        XRRConfigCurrentConfiguration(config.get(), &rotation);
        const bool sideways = turnedSideways(rotation);
        int count = 0;
        const XRRScreenSize* sizes = XRRConfigSizes(config.get(), &count);
        for (int i = 0; sizes && i < count; ++i) {
            const int w = sideways ? sizes[i].height : sizes[i].width;
            const int h = sideways ? sizes[i].width : sizes[i].height;
            if (w == width && h == height) {
                XRRSetScreenConfig(display, config.get(), root, i, rotation, CurrentTime);
                return;
            }
        }
    }

    RandrInterface which_;
};

}  // namespace

std::unique_ptr<DisplayService> makeX11DisplayService(RandrInterface which) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return nullptr;
    return std::make_unique<X11DisplayService>(which);
}

}  // namespace zandor::platform
