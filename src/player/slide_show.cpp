#include "shell/molvek_demo.h"

#include "player/caption.h"
#include "player/fitting.h"
#include "script/slide_line.h"

#include <QFontMetrics>
#include <QPainter>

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

} // namespace

player::ShowArea MolvekDemo::showArea() const {
    // Device pixels per layout pixel: the screen's ratio times the window's zoom.
    return {margin, areawidth, areaheight, Image6.widget()->devicePixelRatioF() * zoom()};
}

player::SlideKey MolvekDemo::slideKey(Integer n) const {
    return {slideline::parse(List2.list(n - 1)).pictureName, Image6.stretch()};
}

void MolvekDemo::demoshow(Integer n) {
    m_show.slideCount = List2.listCount();
    switch (m_show.screenFor(n)) {
    case show::Screen::Unchanged:
        return;
    case show::Screen::End:
        Timer1.setEnabled(false);
        vis_1(1);
        Picture1.setVisible(false);
        m_pictures.newShow(picpath, showArea());
        return;
    case show::Screen::Show:
        break;
    }

    const slideline::Slide slide = slideline::parse(List2.list(n - 1));
    const player::SlideKey key{slide.pictureName, Image6.stretch()};
    const auto late = [this, name = slide.pictureName](const player::PreparedPicture& picture) {
        showPicture(picture, name);
    };
    Image6.setAccessibleName(slide.caption.simplified());
    if (const auto picture = m_pictures.request(key, late)) {
        showPicture(*picture, slide.pictureName);
    } else {
        // Never the previous slide's picture under this caption: the show area stays empty until the
        // picture is decoded.
        Image6.setPicture({});
    }
    Label1.setFontSize(static_cast<float>(caption::fontSize(slide.fontSize, Label1.height())));
    Label1.setFontBold(slide.bold);
    Label1.setCaption(caption::shownText(slide.caption, Label1.width(), Label1.height()));
    // Paints the whole slide, not only its caption: it reaches the screen before its neighbours start
    // decoding, so that they take no CPU from it.
    Label1.refresh();

    // The viewer's next step is forward or back: both pictures are prepared while this one is shown.
    show::ShowModel here = m_show;
    here.slidenr = n;
    std::vector<player::SlideKey> neighbours;
    for (const Integer k : {here.nextSlide(), here.previousSlide()}) {
        if (k > 0)
            neighbours.push_back(slideKey(k));
    }
    m_pictures.preload(neighbours);
}

void MolvekDemo::showPicture(const player::PreparedPicture& picture, const QString& name) {
    // The measuring box and the display control share the one decoded picture.
    if (picture.pixels.isNull()) {
        const forms::Picture notice = unavailableNotice(name, Image6.widget()->devicePixelRatioF());
        Image6.setAccessibleName(unavailableText(name));
        Picture6.setPicture(notice);
        Image6.setPicture(notice);
    } else {
        Picture6.setPicture(picture.pixels, picture.natural);
        Image6.setPicture(picture.pixels, picture.natural);
    }
    zentrieren();
}

void MolvekDemo::Timer1_Timer() {
    loadShowState();
    applyShowOutcome(m_show.tick());
}

void MolvekDemo::zentrieren() {
    const auto size = fitting::fit(static_cast<float>(Picture6.width()),
                                   static_cast<float>(Picture6.height()), margin, areawidth, areaheight);
    if (size.scaled)
        Image6.setStretch(true);
    Image6.setHeight(size.height);
    Image6.setWidth(size.width);
    const int h = Image6.height();
    const int w = Image6.width();
    Image6.setLeft(fitting::centred(static_cast<float>(w), margin, areawidth));
    Image6.setTop(fitting::centred(static_cast<float>(h), margin, areaheight));
}
