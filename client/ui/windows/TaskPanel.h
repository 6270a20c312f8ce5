#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QToolButton;
class QVBoxLayout;

// The main menu down the left of the frame: groups with captions, each holding link items with an id,
// a caption and an icon (32×32 by default). A click on a caption opens or closes its group; a click on
// a link selects it and reports it. Groups start expanded. User-interface thread only.
class TaskPanel : public QWidget {
    Q_OBJECT
public:
    explicit TaskPanel(QWidget* parent = nullptr);

    int AddGroup(const QString& caption); // the group's index
    void AddLink(int group, int id, const QString& caption, const QIcon& icon = QIcon());
    void RemoveAll();

    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    QString GetGroupCaption(int group) const;
    int GetLinkCount(int group) const;
    int GetLinkId(int group, int index) const;
    QString GetLinkCaption(int id) const;
    std::vector<int> GetLinkIds() const;

    void SetGroupExpanded(int group, bool expanded);
    bool IsGroupExpanded(int group) const;

    void SetIconSize(const QSize& size);
    QSize GetIconSize() const { return m_iconSize; }

    // -1 when no link is selected.
    int GetSelectedLink() const;
    void SelectLink(int id);
    // Acts as a click on the link: selects it and emits linkClicked().
    void ClickLink(int id);

signals:
    void linkClicked(int id, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Link {
        int id;
        QToolButton* button;
    };
    struct Group {
        QToolButton* caption;
        QWidget* body;
        QVBoxLayout* layout;
        std::vector<Link> links;
    };
    const Link* FindLink(int id) const;

    QVBoxLayout* m_layout;
    QButtonGroup* m_selection;
    std::vector<Group> m_groups;
    QSize m_iconSize{32, 32};
};
