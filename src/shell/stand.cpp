#include "shell/molvek_demo.h"

void MolvekDemo::attachStandSupport() {
    m_keys = std::make_unique<KeyControl>(*this);
    m_screenSaver = std::make_unique<ScreenSaverInhibitor>();
    // The screen stays awake while slides advance by themselves.
    QObject::connect(&m_show, &show::ShowModel::changed,
                     [this] { m_screenSaver->setInhibited(m_show.timerOn()); });
}

void MolvekDemo::fillScreen(bool on) {
    setFullScreen(on);
}

void MolvekDemo::scaleChanged() {
    // Pictures are prepared for the device pixels they now cover; the slide on screen is shown again so.
    newPictures();
    if (m_show.running() && m_show.screenFor(m_show.slidenr()) == show::Screen::Show)
        demoshow(m_show.slidenr());
}
