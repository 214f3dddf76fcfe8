// The floor for starting and for memory: a Qt 6 Widgets window of the main window's client size that draws
// the kind of content the program's menu draws, and nothing else: a full-window JPEG ground stretched to the
// window, nine buttons with a JPEG texture and a line of text, three labels and one 640 × 480 picture.
//
// molvek_menu_content_window ARTWORK_FOLDER

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class TexturedButton : public QAbstractButton {
public:
    TexturedButton(const QPixmap& texture, const QString& text, QWidget* parent)
        : QAbstractButton(parent), m_texture(texture) {
        setText(text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_texture);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QPixmap m_texture;
};

class MenuContent : public QWidget {
public:
    explicit MenuContent(const QString& artwork) {
        resize(1016, 729);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_ground = QPixmap(artwork + QStringLiteral("/ground.jpg"))
                       .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QPixmap texture(artwork + QStringLiteral("/button.jpg"));
        for (int i = 0; i < 9; ++i) {
            auto* button = new TexturedButton(texture, QStringLiteral("Eintrag %1").arg(i + 1), this);
            button->setGeometry(20, 130 + i * 40, 113, 19);
        }
        const char* texts[] = {"Produktvorführung", "Wählen Sie eine Vorführung", "Version 1.0"};
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(QString::fromUtf8(texts[i]), this);
            label->setGeometry(20, 20 + i * 30, 340, 24);
        }
        auto* picture = new QLabel(this);
        picture->setPixmap(QPixmap(artwork + QStringLiteral("/frame.jpg"))
                               .scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        picture->setGeometry(360, 230, 640, 480);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawPixmap(event->rect(), m_ground, event->rect());
    }

private:
    QPixmap m_ground;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    MenuContent window(QString::fromLocal8Bit(argv[1]));
    window.setWindowTitle(QStringLiteral("menu content"));
    window.show();
    return QApplication::exec();
}
