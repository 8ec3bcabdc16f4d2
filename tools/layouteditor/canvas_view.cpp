#include "tools/layouteditor/canvas_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace quelix {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::SetImage(QImage image) {
    image_ = std::move(image);
    setFixedSize(image_.size());
    update();
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (image_.isNull())
        painter.fillRect(rect(), QColor(192, 220, 192));
    else
        painter.drawImage(event->rect(), image_, event->rect());
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onPress)
        onPress(event->position().toPoint().x(), event->position().toPoint().y());
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    if (onMove)
        onMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onRelease)
        onRelease(event->position().toPoint().x(), event->position().toPoint().y());
}

} // namespace quelix
