/*
 * Builds a side panel of collapsible groups, each a caption button over a body widget of checkable
 * link buttons, stacked above a stretch that keeps them at the top. One exclusive button group
 * spans every link, so at most one link is checked in the whole panel and GetSelectedLink() reads
 * its id, or -1. Groups are addressed by their index in m_groups and links by their id; clicking a
 * caption shows or hides its body, and clicking a link emits linkClicked. RemoveAll() empties the
 * panel, while the icon size stays for later links.
 */
#include "TaskPanel.h"

#include <QButtonGroup>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kGroupStyle =
    "QToolButton { border: 1px solid #8ba0bc; border-radius: 3px; padding: 4px 8px; font-weight: bold;"
    " color: #15428b; text-align: left;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c6d9f1); }";
const char* const kLinkStyle =
    "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 3px; color: #1e395b; }"
    "QToolButton:hover { border-color: #ffbd69; background: #fff4cf; text-decoration: underline; }"
    "QToolButton:checked { border-color: #c28a30; background: #ffd87a; }";

} // namespace

TaskPanel::TaskPanel(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_selection(new QButtonGroup(this)) {
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(10);
    m_layout->addStretch(1);
    // Exclusive across all groups; QButtonGroup then also keeps a checked link checked when it is
    // clicked again.
    m_selection->setExclusive(true);
    setMinimumWidth(120);
}

int TaskPanel::AddGroup(const QString& caption) {
    Group group;
    group.caption = new QToolButton(this);
    group.caption->setText(caption);
    group.caption->setToolButtonStyle(Qt::ToolButtonTextOnly);
    group.caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group.caption->setStyleSheet(QString::fromLatin1(kGroupStyle));
    group.caption->setCursor(Qt::PointingHandCursor);
    group.body = new QWidget(this);
    group.layout = new QVBoxLayout(group.body);
    group.layout->setContentsMargins(4, 2, 4, 2);
    group.layout->setSpacing(2);

    // The new group's position in m_groups; groups leave only all at once through RemoveAll(), so
    // the index captured below stays right.
    const int index = GetGroupCount();
    // Keep the stretch last.
    m_layout->insertWidget(m_layout->count() - 1, group.caption);
    m_layout->insertWidget(m_layout->count() - 1, group.body);
    connect(group.caption, &QToolButton::clicked, this,
            [this, index] { SetGroupExpanded(index, !IsGroupExpanded(index)); });
    m_groups.push_back(group);
    return index;
}

void TaskPanel::AddLink(int group, int id, const QString& caption, const QIcon& icon) {
    // A bad group index adds nothing and reports nothing.
    if (group < 0 || group >= GetGroupCount()) {
        return;
    }
    Group& g = m_groups[static_cast<size_t>(group)];
    auto* button = new QToolButton(g.body);
    button->setText(caption);
    // A null icon is replaced by the style's file icon.
    button->setIcon(icon.isNull() ? style()->standardIcon(QStyle::SP_FileIcon) : icon);
    button->setIconSize(m_iconSize);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QString::fromLatin1(kLinkStyle));
    button->setCursor(Qt::PointingHandCursor);
    // checkedId() answers this id; when ids repeat, FindLink() and the lookups by id reach only
    // the first such link.
    m_selection->addButton(button, id);
    g.layout->addWidget(button);
    g.links.push_back(Link{id, button});
    // The caption is captured now, so the signal carries the text the link was made with.
    connect(button, &QToolButton::clicked, this, [this, id, caption] { emit linkClicked(id, caption); });
}

void TaskPanel::RemoveAll() {
    for (Group& group : m_groups) {
        for (const Link& link : group.links) {
            // Each link leaves the exclusive group first; deleting a body then deletes its link
            // buttons as its children.
            m_selection->removeButton(link.button);
        }
        delete group.caption;
        delete group.body;
    }
    m_groups.clear();
}

QString TaskPanel::GetGroupCaption(int group) const {
    return group >= 0 && group < GetGroupCount() ? m_groups[static_cast<size_t>(group)].caption->text()
                                                 : QString();
}

int TaskPanel::GetLinkCount(int group) const {
    return group >= 0 && group < GetGroupCount()
               ? static_cast<int>(m_groups[static_cast<size_t>(group)].links.size())
               : 0;
}

int TaskPanel::GetLinkId(int group, int index) const {
    // GetLinkCount() is 0 for a bad group, so this one test also checks the group.
    if (index < 0 || index >= GetLinkCount(group)) {
        return -1;
    }
    return m_groups[static_cast<size_t>(group)].links[static_cast<size_t>(index)].id;
}

const TaskPanel::Link* TaskPanel::FindLink(int id) const {
    for (const Group& group : m_groups) {
        for (const Link& link : group.links) {
            if (link.id == id) {
                return &link;
            }
        }
    }
    return nullptr;
}

QString TaskPanel::GetLinkCaption(int id) const {
    const Link* link = FindLink(id);
    return link ? link->button->text() : QString();
}

std::vector<int> TaskPanel::GetLinkIds() const {
    std::vector<int> ids;
    for (const Group& group : m_groups) {
        for (const Link& link : group.links) {
            ids.push_back(link.id);
        }
    }
    return ids;
}

void TaskPanel::SetGroupExpanded(int group, bool expanded) {
    if (group >= 0 && group < GetGroupCount()) {
        m_groups[static_cast<size_t>(group)].body->setVisible(expanded);
    }
}

bool TaskPanel::IsGroupExpanded(int group) const {
    // isHidden() reads the body's own state, so a group reads expanded even while the panel itself
    // is not shown.
    return group >= 0 && group < GetGroupCount() && !m_groups[static_cast<size_t>(group)].body->isHidden();
}

void TaskPanel::SetIconSize(const QSize& size) {
    // Kept for links added later, and applied to every existing link.
    m_iconSize = size;
    for (const Group& group : m_groups) {
        for (const Link& link : group.links) {
            link.button->setIconSize(size);
        }
    }
}

int TaskPanel::GetSelectedLink() const {
    return m_selection->checkedId();
}

void TaskPanel::SelectLink(int id) {
    if (const Link* link = FindLink(id)) {
        // setChecked() emits no clicked(), so selecting this way does not send linkClicked.
        link->button->setChecked(true);
    }
}

void TaskPanel::ClickLink(int id) {
    if (const Link* link = FindLink(id)) {
        // click() checks the link and emits clicked(), so linkClicked follows as if the user
        // clicked.
        link->button->click();
    }
}

void TaskPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole panel with a vertical gradient, top colour to bottom colour.
    QLinearGradient background(rect().topLeft(), rect().bottomLeft());
    background.setColorAt(0.0, QColor(214, 227, 242));
    background.setColorAt(1.0, QColor(170, 193, 222));
    painter.fillRect(rect(), background);
}
