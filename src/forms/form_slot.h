#pragma once

#include <QCoreApplication>
#include <QMetaObject>

namespace forms {

// A window that is created when first used and destroyed when unloaded; the next use creates it afresh
// with its stored layout.
template <class F> class FormSlot {
public:
    ~FormSlot() { delete m_form; }

    bool isLoaded() const { return m_form != nullptr; }

    F& operator*() { return get(); }
    F* operator->() { return &get(); }

    F& get() {
        if (!m_form) {
            m_form = new F;
            m_form->setUnloader([this] { unload(); });
        }
        return *m_form;
    }

    // Hides the window and ends its modal show at once. The object itself is destroyed once the current
    // event is over, since unloading is often asked for by one of its own controls' events.
    void unload() {
        if (!m_form)
            return;
        F* form = m_form;
        m_form = nullptr;
        form->close();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [form] { delete form; }, Qt::QueuedConnection);
    }

private:
    F* m_form = nullptr;
};

} // namespace forms
