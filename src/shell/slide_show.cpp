#include "shell/molvek_demo.h"

#include "forms/accessibility.h"
#include "player/caption.h"
#include "player/fitting.h"

#include <QFontMetrics>
#include <QPainter>

#include <malloc.h>

namespace {

// What the show area shows for a slide whose picture cannot be shown, so the show can go on: a framed
// notice that is fitted and centred like any picture.
QString unavailableText(const QString& name) {
    return QStringLiteral("Bild nicht verfügbar: ") + name;
}

forms::Picture unavailableNotice(const QString& name, qreal devicePixelRatio) {
    QFont font = forms::toQFont({QStringLiteral("Arial"), 12, true});
    const QString text = unavailableText(name);
    const QFontMetrics metrics(font);
    const QSize size(std::min(metrics.horizontalAdvance(text) + 48, 1000), metrics.height() + 32);
    // Drawn at the screen's device pixels, so it is as sharp as the caption.
    QPixmap notice(size * devicePixelRatio);
    notice.setDevicePixelRatio(devicePixelRatio);
    notice.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&notice);
    painter.setPen(QColor(0x80, 0x00, 0x00));
    painter.drawRect(QRect(QPoint(), size).adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.drawText(QRect(QPoint(), size).adjusted(16, 0, -16, 0), Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideMiddle, size.width() - 32));
    return notice;
}

const QString kStop = QStringLiteral("STOP");
const QString kWeiter = QStringLiteral("weiter");

} // namespace

void MolvekDemo::showChanged(const show::Change& change) {
    announceChange(change);
    Command5[1].setCaption(m_show.pauseReadsStop() ? kStop : kWeiter);
    Command5[4].setVisible(m_show.fasterShown());
    Command5[5].setVisible(m_show.slowerShown());
    Image6.setStretch(m_show.stretch());
    if (change.slidesChanged)
        List2.setList(m_show.slides());

    if (change.screen != show::Screen::Unchanged)
        demoshow(change.slide);
    if (change.toMenu) {
        letGoOfSlides();
        vis_1(1);
        Label3.setVisible(true);
        Picture1.setVisible(false);
    }
    // The timer last, so that a slide just shown gets its full interval. A running timer is only touched
    // where a full interval begins: setting its interval or enabling it starts the count afresh.
    if (change.restartTimer || !m_show.timerOn()) {
        Timer1.setInterval(m_show.intervalMs());
        Timer1.setEnabled(m_show.timerOn());
    }
}

void MolvekDemo::announceChange(const show::Change& change) {
    // Whether slides advance, told when the viewer pauses or resumes a show; its start and its end are
    // heard from the view that follows.
    const bool advancing = m_show.timerOn();
    if (m_show.running() && m_toldRunning && advancing != m_toldAdvancing)
        forms::announce(advancing ? QStringLiteral("läuft weiter") : QStringLiteral("angehalten"));
    m_toldRunning = m_show.running();
    m_toldAdvancing = advancing;
    // Each slide the show moves to, by its caption, also when it is the one on the screen again.
    if (change.screen == show::Screen::Show)
        forms::announce(slideline::parse(m_show.slideLine(change.slide)).caption);
}

void MolvekDemo::Timer1_Timer() {
    m_show.tick();
}

void MolvekDemo::Command5_Click(Integer index) {
    if (index >= 1 && index <= 6)
        m_show.perform(static_cast<show::Action>(index));
}

player::ShowArea MolvekDemo::showArea() const {
    return {{margin, areawidth, areaheight}, zoom(), Image6.widget()->devicePixelRatioF()};
}

void MolvekDemo::newPictures() {
    m_pictures.newShow(picpath, showArea());
}

// Before the menu is shown, so that the memory the slides took (full screen on a 4K screen: three
// prepared, one of them on the screen, 19 MB each) serves the menu's frame, read again and stretched as it
// is shown (12.6 MB doubled, 25 MB stretched there). The slide's controls are hidden with the show area and
// keep their sizes; the next show fits its first slide afresh. What the slides leave free inside the heap
// goes back to the system: between what is still held there, it would serve no picture larger than one
// slide (on 1920 x 1080, the frame's doubled version is 2.6 times one).
void MolvekDemo::letGoOfSlides() {
    Image6.setPicture({});
    Picture6.setPicture({});
    newPictures();
    malloc_trim(0);
}

void MolvekDemo::preloadAround() {
    // The viewer's next step is forward or back: both pictures are prepared while this one is shown.
    QStringList neighbours;
    for (const Integer k : {m_show.nextSlide(), m_show.previousSlide()}) {
        if (k > 0)
            neighbours << m_show.pictureName(k);
    }
    m_pictures.preload(neighbours);
}

void MolvekDemo::demoshow(Integer n) {
    switch (m_show.screenFor(n)) {
    case show::Screen::Unchanged:
        return;
    case show::Screen::End:
        letGoOfSlides();
        vis_1(1);
        Picture1.setVisible(false);
        return;
    case show::Screen::Show:
        break;
    }

    // The slide on screen stays until the picture of this one is ready; then picture and caption change
    // in one paint. A later request drops this one.
    const slideline::Slide slide = slideline::parse(m_show.slideLine(n));
    const auto late = [this, slide](const player::PreparedPicture& picture) { present(slide, picture); };
    if (const auto picture = m_pictures.request(slide.pictureName, late)) {
        present(slide, *picture);
    } else if (m_showAwaitsFirstSlide) {
        Image6.setPicture({});
        Label1.setCaption({});
    }
    preloadAround();
}

void MolvekDemo::present(const slideline::Slide& slide, const player::PreparedPicture& picture) {
    m_showAwaitsFirstSlide = false;
    // The measuring box and the display control share the one decoded picture.
    if (picture.pixels.isNull()) {
        const forms::Picture notice =
            unavailableNotice(slide.pictureName, Image6.widget()->devicePixelRatioF());
        Image6.setAccessibleName(unavailableText(slide.pictureName));
        Picture6.setPicture(notice);
        Image6.setPicture(notice);
    } else {
        Image6.setAccessibleName(slide.caption.simplified());
        Picture6.setPicture(picture.pixels, picture.natural);
        Image6.setPicture(picture.pixels, picture.natural);
    }
    zentrieren();
    Label1.setFontSize(static_cast<float>(caption::fontSize(slide.fontSize)));
    Label1.setFontBold(slide.bold);
    Label1.setCaption(caption::shownText(slide.caption, Label1.width(), Label1.height()));
    // Paints the whole slide, not only its caption: it reaches the screen before its neighbours start
    // decoding, so that they take no CPU from it.
    Label1.refresh();
}

void MolvekDemo::zentrieren() {
    const auto size = fitting::fit(static_cast<float>(Picture6.width()),
                                   static_cast<float>(Picture6.height()), margin, areawidth, areaheight);
    // Each picture's own size decides whether it is stretched: a picture that fits is drawn at its natural
    // size whatever slide came before.
    m_show.fitted(size.scaled);
    Image6.setHeight(size.height);
    Image6.setWidth(size.width);
    const int h = Image6.height();
    const int w = Image6.width();
    Image6.setLeft(fitting::centred(static_cast<float>(w), margin, areawidth));
    Image6.setTop(fitting::centred(static_cast<float>(h), margin, areaheight));
}
