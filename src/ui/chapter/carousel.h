#pragma once
#include "app/content_image.h"

#include <QJsonArray>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class AppState;
class CarouselDot;
class FitWidthBox;
class PictureView;
class QLabel;
class QTimer;
class RichTextLabel;

// A series of pictures with captions in the place of one figure: arrows, one dot per picture,
// swiping, and an advance every AUTO_SECONDS that waits while the pointer rests on the picture
// and stays off with reduced motion.
class Carousel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Carousel)
public:
    struct Slide {
        QString src;
        QString caption;
    };

    static constexpr double AUTO_SECONDS = 5.0;
    static constexpr double SWIPE_PX = 40.0;

    // `state`: whose settings say whether it may advance by itself.
    explicit Carousel(const AppState& state, QWidget* parent = nullptr);

    static std::vector<Slide> slides_from(const QJsonArray& slides);

    // Builds the carousel for `slides`; called once, before it is shown.
    void setup(const std::vector<Slide>& slides);
    // Shows slide i, wrapping around; a person's choice restarts the automatic advance.
    void show_slide(int i, bool by_user);
    // One tick of the automatic advance.
    void auto_advance();

    int index() const { return m_index; }
    int count() const { return int(m_slides.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add_arrow(const QString& text, const QString& side, const QString& tip, int step);

    const AppState& m_state;
    std::vector<Slide> m_slides;
    std::vector<ContentImage> m_pictures;
    std::vector<CarouselDot*> m_dots;
    int m_index = 0;
    bool m_hover = false;
    std::optional<double> m_press_x;
    FitWidthBox* m_frame = nullptr;
    PictureView* m_picture = nullptr;
    QLabel* m_missing = nullptr;
    RichTextLabel* m_caption = nullptr;
    QTimer* m_timer = nullptr;
};
