#include "qtlib/DisplayView.h"

#include "qtlib/KelvaneResources.h"

#include <QCloseEvent>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QResizeEvent>

namespace morvel_gui_qtlib {

const char DisplayView::kKelvaneLogo[] = ":/Kelvane/Resources/logo.png";

DisplayView::DisplayView(QWidget* parent, const QString& logoPath) : QGraphicsView(parent)
{
    InitKelvaneResources();
    logo = QPixmap(logoPath);
    setFrameStyle(0);
    // The scene rectangle always equals the view: nothing to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(QBrush(logo));
    auto* graphics = new QGraphicsScene(this);
    // The live scenes move their items on every line: keeping an index of where items lie
    // would cost more on each move than looking through the few top-level items per paint.
    graphics->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(graphics);
    AddTextItem();
}

DisplayView::~DisplayView()
{
    currentScene.reset();
}

void DisplayView::SetScene(boost::shared_ptr<Scene> next)
{
    currentScene = std::move(next);
}

void DisplayView::AddTextItem()
{
    QFont font;
    font.setPointSize(18);
    textItem = scene()->addText(QString(), font);
}

void DisplayView::Update()
{
    viewport()->update();
}

void DisplayView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (w == 0 || h == 0)
        return;
    scene()->setSceneRect(0, 0, w, h);
    setBackgroundBrush(QBrush(logo.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    if (currentScene)
        currentScene->Reset();
}

void DisplayView::closeEvent(QCloseEvent* event)
{
    if (isFullScreen())
        event->ignore();
}

} // namespace morvel_gui_qtlib
