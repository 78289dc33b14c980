/*
 * Draws a flat progress gauge and builds the startup splash: a frameless, always-on-top 400 by 250
 * window with a scaled picture, the version beside the word "verze", the support address in white,
 * and a gauge counting 0 to 15. The constructor places every child at fixed coordinates over the
 * picture, centres the window on the primary screen when there is one, and shows it at once. After
 * that the caller only needs to advance Gauge1 with setValue as start-up steps finish.
 */
#include "app/startup_splash.h"

#include "app_core/about_values.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPainter>
#include <QScreen>

TGauge::TGauge(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses the range to one value: setRange(10, 3) gives 10..10.
    m_maximum = std::max(minimum, maximum);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    update();
}

void TGauge::setValue(int value)
{
    // Out-of-range values stick to the nearest end, and an unchanged result skips the repaint.
    const int v = std::clamp(value, m_minimum, m_maximum);
    if (v == m_value)
        return;
    m_value = v;
    update();
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Base));
    const int span = m_maximum - m_minimum;
    const int inner = r.width() - 4;
    // The bar fills the interior, inset by 2 pixels, in proportion to the value; the 64-bit
    // product keeps wide ranges from overflowing. For the splash's 225-pixel gauge at 5 of 0..15:
    // 221 * 5 / 15 = 73 pixels. An empty range draws no bar.
    const int filled = span > 0 ? int(qint64(inner) * (m_value - m_minimum) / span) : 0;
    if (filled > 0)
        p.fillRect(QRect(2, 2, filled, r.height() - 4), palette().color(QPalette::Highlight));
    // The sunken edge: dark above and left, light below and right.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

QString ProductVersionString()
{
    // Empty when the build version is not a valid version, so the label then shows nothing.
    return VersionText(QString::fromLatin1(VELLOMY_VERSION));
}

QString SupportAddress()
{
    return QStringLiteral("podpora@vellomy.cz");
}

TForm14::TForm14(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Startup"));
    setFixedSize(400, 250);
    setAutoFillBackground(true);
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(0xF4, 0xF8, 0xFC));
    setPalette(light);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 400, 250);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/splash.png")));

    auto *verze = new QLabel(QStringLiteral("verze"), this);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    small.setBold(true);
    verze->setFont(small);
    verze->move(300, 77);
    verze->adjustSize();

    Label1 = new QLabel(ProductVersionString(), this);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(13);
    big.setBold(true);
    Label1->setFont(big);
    Label1->move(336, 75);
    Label1->adjustSize();

    // The picture keeps a dark strip at the bottom for the white address.
    Label2 = new QLabel(SupportAddress(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont address(QStringLiteral("Arial"));
    address.setPixelSize(11);
    address.setBold(true);
    Label2->setFont(address);
    QPalette white = Label2->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(white);
    Label2->move(12, 231);
    Label2->adjustSize();

    Gauge1 = new TGauge(this);
    Gauge1->setGeometry(88, 200, 225, 17);
    Gauge1->setRange(0, 15);
    Gauge1->setValue(0);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}
