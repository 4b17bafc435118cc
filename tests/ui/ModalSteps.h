#pragma once
// Drives modal windows in offscreen tests: each step runs on the next modal
// window of type T that opens, in turn.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace mirel::test {

template <class T>
class ModalSteps {
public:
    using Step = std::function<void(T*)>;

    explicit ModalSteps(QList<Step> steps) : state_(std::make_shared<State>()) {
        state_->steps = std::move(steps);
        poll(state_);
    }
    ~ModalSteps() { state_->steps.clear(); } // left-over steps never reach a later test
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;
    // Steps that ran so far.
    int done() const { return state_->done; }
    bool finished() const { return state_->steps.isEmpty(); }

private:
    struct State {
        QList<Step> steps;
        QPointer<T> last;
        int done = 0;
    };
    static void poll(std::shared_ptr<State> s) {
        QTimer::singleShot(0, [s] {
            if (s->steps.isEmpty())
                return;
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w || w == s->last) {
                poll(s);
                return;
            }
            s->last = w;
            Step step = s->steps.takeFirst();
            step(w);
            ++s->done;
            poll(s);
        });
    }
    std::shared_ptr<State> state_;
};

} // namespace mirel::test
