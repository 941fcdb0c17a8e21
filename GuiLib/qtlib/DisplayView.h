#pragma once

#include "qtlib/Scene.h"

#include <boost/shared_ptr.hpp>

#include <QGraphicsView>
#include <QPixmap>
#include <QString>

class QGraphicsTextItem;

namespace morvel_gui_qtlib {

// The display: one graphics scene for the view's whole life, the logo stretched over the
// background, the current drawing scene and a text item.
class DisplayView : public QGraphicsView
{
    Q_OBJECT
public:
    // The console's logo; other programs pass their own.
    static const char kKelvaneLogo[];

    explicit DisplayView(QWidget* parent = nullptr,
                         const QString& logoPath = QString::fromLatin1(kKelvaneLogo));
    ~DisplayView() override;

    // Makes scene current and releases the previous one; touches no item.
    void SetScene(boost::shared_ptr<Scene> scene);
    boost::shared_ptr<Scene> CurrentScene() const { return currentScene; }
    // A new empty text item with an 18-point font.
    void AddTextItem();
    QGraphicsTextItem* TextItem() const { return textItem; }
    const QPixmap& Logo() const { return logo; }

public slots:
    void Update();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Full screen, the view refuses to close.
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap logo;
    boost::shared_ptr<Scene> currentScene;
    QGraphicsTextItem* textItem = nullptr;
};

} // namespace morvel_gui_qtlib
