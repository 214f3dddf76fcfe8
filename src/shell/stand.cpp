#include "shell/molvek_demo.h"

void MolvekDemo::attachStandSupport() {
    m_keys = std::make_unique<KeyControl>(*this);
    m_screenSaver = std::make_unique<ScreenSaverInhibitor>();
    Timer1.onEnabledChanged([this](bool on) { m_screenSaver->setInhibited(on); });
}

void MolvekDemo::fillScreen(bool on) {
    setFullScreen(on);
    // Pictures are prepared for the device pixels they now cover; the slide on screen is shown again so.
    m_pictures.newShow(picpath, showArea());
    if (Frame2.visible() && m_show.screenFor(slidenr) == show::Screen::Show)
        demoshow(slidenr);
}
