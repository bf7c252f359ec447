#include "app/windows.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "slideshow/icon_viewer.h"
#include "slideshow/image_viewer.h"
#include "slideshow/text_viewer.h"
#include "tests/support/test_env.h"

#include <memory>

namespace mvt::test {
namespace {

TEST(SlideshowViewers, TheSearchWindowGetsTheImageViewerOverItsOwnRows)
{
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};
    form11 search(context);
    search.load();
    const form11::Viewers viewers = slideshowViewers(context);
    ASSERT_TRUE(viewers.quilde16);
    std::unique_ptr<Form> viewer(viewers.quilde16(search));
    auto *images = qobject_cast<quilde16 *>(viewer.get());
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->objectName(), QStringLiteral("quilde16"));
}

TEST(SlideshowViewers, TheSearchWindowGetsTheIconViewerOverItsOwnRows)
{
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};
    form11 search(context);
    search.load();
    search.List3->addItem(QStringLiteral("A.ICO"));
    search.List8->addItem(QStringLiteral("D:\\A.ICO"));
    const form11::Viewers viewers = slideshowViewers(context);
    ASSERT_TRUE(viewers.quilde17);
    std::unique_ptr<Form> viewer(viewers.quilde17(search));
    auto *icons = qobject_cast<quilde17 *>(viewer.get());
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->objectName(), QStringLiteral("quilde17"));
    icons->load();
    icons->Command1_Click(); // reads the rows of this search window
    EXPECT_EQ(icons->slotName(1)->caption(), QStringLiteral("A"));
}

TEST(SlideshowViewers, TheSearchWindowGetsTheTextViewerOverItsOwnRows)
{
    TempHome home;
    ScriptedServices services;
    Context context{services, home.path()};
    form11 search(context);
    search.load();
    const form11::Viewers viewers = slideshowViewers(context);
    ASSERT_TRUE(viewers.quilde15);
    std::unique_ptr<Form> viewer(viewers.quilde15(search));
    auto *texts = qobject_cast<quilde15 *>(viewer.get());
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->objectName(), QStringLiteral("quilde15"));
}

} // namespace
} // namespace mvt::test
