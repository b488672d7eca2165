#pragma once
// TImage: a picture drawn unscaled from the control's top-left corner, or
// stretched to fill the control (width and height independently). Mouse presses,
// moves and releases go to optional handlers, through the guarded dispatch.
// A window may give a picture moves: each is run by its key while the picture has
// the keyboard focus, and offered to screen readers as an accessible action.
// A focused picture shows a focus mark; pictures take no focus unless a window
// gives them a focus policy.

#include "control.h"

#include <QPixmap>

#include <functional>
#include <vector>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TImage : public TGraphicControl
{
    Q_OBJECT
public:
    using MouseHandler = std::function<void(QObject *sender, TMouseButton button,
                                            Qt::KeyboardModifiers shift, int x, int y)>;
    using MoveHandler = std::function<void(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)>;

    TImage(QWidget *parent, int left, int top, int width, int height);

    //! Sets the picture from a compiled-in picture's or a file's path; a picture
    //! that cannot be decoded leaves the control empty (compiled-in pictures always
    //! decode). On a high-density screen the picture drawn at twice the resolution
    //! is decoded on a worker thread once the first window has been painted, so
    //! that showing a window later decodes nothing; asked for before that, it is
    //! decoded there and then.
    void setPicture(const QString &path);
    void setPicture(const QPixmap &pixmap);
    //! Loads a picture file by name (relative names from the working folder), the
    //! format following from its extension. On failure the picture stays as it was.
    //! \throws EFileError when the file is missing, unreadable or not such a picture.
    void LoadFromFile(const QString &fileName);
    const QPixmap &Picture() const;
    //! Whether pictures for a high-density screen are still being decoded in the
    //! background.
    static bool preparingDoubled();
    void setStretch(bool stretch);
    bool Stretch() const { return m_stretch; }

    int Left() const { return x(); }
    int Top() const { return y(); }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }
    int Tag = 0;

    MouseHandler OnMouseDown;
    MoveHandler OnMouseMove;
    MouseHandler OnMouseUp;

    //! Something the picture can be asked to do without the mouse.
    struct Move {
        QString name; //!< the accessible action's name
        int key;      //!< the key that runs it (a Qt::Key), keypad or not
        std::function<void()> handler;
    };
    void addMove(const QString &name, int key, std::function<void()> handler);
    const std::vector<Move> &Moves() const { return m_moves; }
    //! Runs the move named \a name (guarded) while the picture is shown and enabled.
    //! \returns false when the picture has no such move.
    bool RunMove(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class DoubledPictures;
    // Filled from m_pendingPath on first use, or by the background decoding (see setPicture).
    mutable QPixmap m_picture;
    mutable QString m_pendingPath;
    std::vector<Move> m_moves;
    bool m_stretch = false;
};
