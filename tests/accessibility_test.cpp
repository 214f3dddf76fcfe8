// What a screen reader gets: the tree of accessible objects under each window, their names and roles,
// and the event that tells of a new slide.

#include "forms/accessibility.h"
#include "support.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// --- Which controls are in the tree, and in which order ----------------------------------------------

struct OrderCase {
    const char* what;
    std::vector<forms::AccessibleChild> children; // back to front
    std::vector<int> expected;
};

class ReadingOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrder, KeepsWhatAViewerSeesTopToBottomThenLeftToRight) {
    EXPECT_EQ(forms::readingOrder(GetParam().children, QSize(100, 100)), GetParam().expected)
        << GetParam().what;
}

const QRect kTop(10, 0, 20, 10);
const QRect kMiddleLeft(0, 40, 20, 10);
const QRect kMiddleRight(50, 40, 20, 10);
const QRect kWhole(0, 0, 100, 100);

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOrder,
    ::testing::Values(
        OrderCase{
            "rows first, then columns",
            {{kMiddleRight, true, false, true}, {kTop, true, false, true}, {kMiddleLeft, true, false, true}},
            {1, 2, 0}},
        OrderCase{
            "hidden or saying nothing", {{kTop, false, true, true}, {kMiddleLeft, true, false, false}}, {}},
        OrderCase{"under an opaque control in front",
                  {{kMiddleLeft, true, false, true}, {kWhole, true, true, true}},
                  {1}},
        OrderCase{"under a transparent control, or an opaque one behind",
                  {{kWhole, true, true, true}, {kMiddleLeft, true, false, true}, {kWhole, true, false, true}},
                  {0, 2, 1}},
        OrderCase{"under a hidden opaque control",
                  {{kMiddleLeft, true, false, true}, {kWhole, false, true, true}},
                  {0}},
        OrderCase{"only partly covered",
                  {{QRect(0, 0, 30, 30), true, false, true}, {kTop, true, true, true}},
                  {0, 1}},
        OrderCase{"covered where the container shows it",
                  {{QRect(0, 90, 100, 50), true, false, true}, {QRect(0, 80, 100, 20), true, true, true}},
                  {1}},
        OrderCase{"outside the container", {{QRect(100, 0, 10, 10), true, false, true}}, {}}));

// --- The tree of the real windows --------------------------------------------------------------------

struct Node {
    QObject* object;
    QString name;
    QAccessible::Role role;
};

// Every object under `root`, depth first, in tree order; also checks that each child knows its parent.
std::vector<Node> walk(QAccessibleInterface* root) {
    std::vector<Node> nodes;
    const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* iface) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child) {
                ADD_FAILURE() << "no child " << i << " under "
                              << iface->text(QAccessible::Name).toStdString();
                continue;
            }
            EXPECT_EQ(iface->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), iface);
            nodes.push_back({child->object(), child->text(QAccessible::Name), child->role()});
            visit(child);
        }
    };
    visit(root);
    return nodes;
}

QAccessibleInterface* windowInterface(forms::Form& form) {
    return QAccessible::queryAccessibleInterface(form.window());
}

const Node* find(const std::vector<Node>& nodes, const QWidget* widget) {
    for (const Node& n : nodes)
        if (n.object == widget)
            return &n;
    return nullptr;
}

int position(const std::vector<Node>& nodes, const QWidget* widget) {
    const Node* n = find(nodes, widget);
    return n ? static_cast<int>(n - nodes.data()) : -1;
}

int position(const std::vector<Node>& nodes, const QString& name) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Records the names a widget's name-change events announce while it lives.
class NameChanges {
public:
    explicit NameChanges(const QWidget* widget) {
        forms::setAccessibilityListener([this, widget](QObject* object, QAccessible::Event type) {
            if (type == QAccessible::NameChanged && object == widget)
                m_names << QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
        });
    }
    ~NameChanges() { forms::setAccessibilityListener(nullptr); }
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
};

class Accessibility : public ::testing::Test {
protected:
    Accessibility() {
        folder.writePicture(QStringLiteral("rot.png"), 640, 480, Qt::red);
        folder.writeScript(record("rot.png", "12", "wahr", "Erstes Bild") +
                           record("fehlt.png", "10", "falsch", "Zweites Bild") +
                           record("rot.png", "12", "wahr", "Erstes Bild"));
    }
    ProgramFolder folder;
};

TEST_F(Accessibility, MenuViewIsAFrameNamedByItsTitleWithNamedPicturesAndNoHiddenControls) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    QAccessibleInterface* root = windowInterface(w);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::Window);
    EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Molvekquell- Demo halvorn-office"));

    const std::vector<Node> nodes = walk(root);
    for (const forms::Control* logo :
         {static_cast<forms::Control*>(&w.Image7), static_cast<forms::Control*>(&w.Image2),
          static_cast<forms::Control*>(&w.Picture2), static_cast<forms::Control*>(&w.Picture4)}) {
        const Node* n = find(nodes, logo->widget());
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->role, QAccessible::Graphic) << n->name.toStdString();
    }
    EXPECT_EQ(find(nodes, w.Image7.widget())->name,
              QStringLiteral("Logo: Molvekquell, technisch-wissenschaftliche Software"));
    EXPECT_EQ(find(nodes, w.Image2.widget())->name, QStringLiteral("Logo: halvorn-office"));
    EXPECT_TRUE(
        find(nodes, w.Picture4.widget())->name.contains(QStringLiteral("www.halvorn-office.example")));
    const std::pair<QString, QAccessible::Role> captions[] = {
        {QStringLiteral("Demo - Molvekquell"), QAccessible::Button},
        {QStringLiteral("Bezug"), QAccessible::Button},
        {QStringLiteral("Ende"), QAccessible::Button},
        {QStringLiteral("pdf-info Molvekquell"), QAccessible::Button},
        {QStringLiteral("Selbstlaufende DEMO"), QAccessible::StaticText},
    };
    for (const auto& [caption, role] : captions) {
        const int at = position(nodes, caption);
        ASSERT_GE(at, 0) << caption.toStdString();
        EXPECT_EQ(nodes[static_cast<std::size_t>(at)].role, role) << caption.toStdString();
    }
    for (const Node& n : nodes) {
        const auto* widget = qobject_cast<QWidget*>(n.object);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible()) << "hidden in the tree: " << n.name.toStdString();
        EXPECT_FALSE(n.name.trimmed().isEmpty() && n.role != QAccessible::Grouping) << "an unnamed object";
    }
    EXPECT_EQ(find(nodes, w.List2.widget()), nullptr);
    EXPECT_EQ(position(nodes, QStringLiteral("Demo - TARPUX")), -1);
}

TEST_F(Accessibility, NoticeIsReadBeforeTheStartPrompt) {
    LoadedWindow window(folder);
    LoadedWindow::click(window->Command1[0]);
    const std::vector<Node> nodes = walk(windowInterface(*window));
    const int notice = position(nodes, window->Label11.widget());
    const int start = position(nodes, QStringLiteral("starten"));
    const int cancel = position(nodes, QStringLiteral("abbrechen"));
    ASSERT_GE(notice, 0);
    EXPECT_LT(notice, start);
    EXPECT_LT(start, cancel);
    EXPECT_EQ(position(nodes, QStringLiteral("Selbstlaufende DEMO")), -1);

    EXPECT_EQ(nodes[static_cast<std::size_t>(notice)].name,
              QStringLiteral("Die Vorführung des gewählten Moduls beträgt ca. 0 Minuten. Sie können die DEMO "
                             "jederzeit anhalten - langsamer oder schneller laufen lassen."));

    // "starten" takes the focus with the prompt; the notice, its label, is read with it.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window->Command2[1].widget());
    const auto labels = button->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), window->Label11.widget());
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("starten"));
}

TEST_F(Accessibility, ShowViewHasThePlaybackBarTheSlideNamedByItsCaptionAndNothingItCovers) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);

    const std::vector<Node> nodes = walk(windowInterface(w));
    const Node* slide = find(nodes, w.Image6.widget());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->name, QStringLiteral("Erstes Bild"));
    EXPECT_EQ(slide->role, QAccessible::Graphic);
    ASSERT_NE(find(nodes, w.Image4.widget()), nullptr);
    const std::vector<QString> bar = {QStringLiteral("STOP"),      QStringLiteral("<<  zurück"),
                                      QStringLiteral(">>  vor"),   QStringLiteral("schneller"),
                                      QStringLiteral("langsamer"), QStringLiteral("abbrechen")};
    for (std::size_t i = 0; i < bar.size(); ++i) {
        ASSERT_GE(position(nodes, bar[i]), 0) << bar[i].toStdString();
        if (i > 0) {
            EXPECT_LT(position(nodes, bar[i - 1]), position(nodes, bar[i]));
        }
    }
    // Under the show area: the menu's "Ende", the labels and logos of the menu view.
    for (const QWidget* covered :
         {w.Command1[8].widget(), w.Label2.widget(), w.Image7.widget(), w.Label6.widget()})
        EXPECT_EQ(find(nodes, covered), nullptr) << covered->accessibleName().toStdString();
    EXPECT_EQ(find(nodes, w.List2.widget()), nullptr);
    // The caption below the picture names it already: the caption label is not read a second time.
    EXPECT_EQ(find(nodes, w.Label1.widget()), nullptr);
    EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(),
                            [](const Node& n) { return n.name.contains(QStringLiteral("Erstes Bild")); }),
              1);
}

// Each slide tells its caption once, the same caption again too; a picture that cannot be shown says so
// instead.
TEST_F(Accessibility, EachNewSlideTellsItsNameEvenWhenItRepeats) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    NameChanges changes(w.Image6.widget());
    LoadedWindow::click(w.Command2[1]);
    w.Timer1_Timer();
    w.Timer1_Timer();
    w.Timer1_Timer();
    std::vector<std::string> names;
    for (const QString& name : changes.names())
        names.push_back(name.toStdString());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Erstes Bild", "Bild nicht verfügbar: fehlt.png", "Erstes Bild"}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.Image6.widget())->text(QAccessible::Name),
              QStringLiteral("Erstes Bild"));
}

// What a screen reader is told without the focus moving: each slide the show moves to, by its caption, and
// each pause and resume, in the order they happen; a picture prepared again for a new scale tells nothing.
TEST_F(Accessibility, ShowAnnouncesEachSlideAndEachPauseAndResumeOnce) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    std::vector<std::string> heard;
    forms::setAnnouncementListener([&](const QString& text) { heard.push_back(text.toStdString()); });
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    w.Timer1_Timer();
    LoadedWindow::click(w.Command5[1]);
    LoadedWindow::click(w.Command5[1]);
    LoadedWindow::click(w.Command5[2]);
    w.fillScreen(true);
    w.fillScreen(false);
    forms::setAnnouncementListener(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"Erstes Bild", "Zweites Bild", "angehalten", "läuft weiter",
                                               "Erstes Bild", "angehalten", "Zweites Bild"}));
}

TEST_F(Accessibility, InfoWindowIsADialogNamedByItsTitleWithoutPaddingAndItsBackLinkAButton) {
    LoadedWindow window(folder);
    Subs& subs = *window->subs;
    QAccessibleInterface* root = windowInterface(subs);
    EXPECT_EQ(root->role(), QAccessible::Dialog);
    EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Molvekquell- Demo halvorn-office"));
    subs.show();
    const std::vector<Node> nodes = walk(root);
    const Node* logo = find(nodes, subs.Picture1.widget());
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->name, QStringLiteral("Logo: Molvekquell, technisch-wissenschaftliche Software"));
    const Node* back = find(nodes, subs.Label6.widget());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, QStringLiteral("<< zurück"));
    EXPECT_EQ(back->role, QAccessible::Button);
    EXPECT_EQ(find(nodes, subs.Image1.widget()), nullptr);

    // Focusable, and pressed by a screen reader's action: the window closes as by a click.
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(subs.Label6.widget());
    EXPECT_TRUE(link->state().focusable);
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(window->subs.isLoaded());
}

} // namespace
