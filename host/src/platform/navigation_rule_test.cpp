/*
 * Checks the navigation rule as plain data, with no web view: tables of addresses are put to each
 * verdict method and the answers compared. Most cases use the rule of a release build, which has
 * the app origin alone and the shell's open scope; others add the dev origin, drop the scope, or
 * read the scope from the main window's permission table. The last test covers origin_of, on which
 * the own-origin checks rest.
 */
#include "platform/navigation_rule.h"

#include <gtest/gtest.h>

#include "config/context.h"
#include "shell/shell_bridge.h"

namespace korvinel::platform {
namespace {

// One own origin only, so the dev server counts as an outside address under this rule.
NavigationRule release_rule() { return {{config::kAppOrigin}, std::string(shell::kOpenScope)}; }

// Gives the verdict as words, so that a failed EXPECT_STREQ prints "refuse" or "load" beside the
// address. The last return is reached only by a value outside the three enumerators.
const char* name(Verdict v) {
  switch (v) {
    case Verdict::kLoad:
      return "load";
    case Verdict::kOpenOutside:
      return "open outside";
    case Verdict::kRefuse:
      return "refuse";
  }
  return "?";
}

// One address with both expected answers. They differ only where the open scope admits the
// address, since by_user matters nowhere but in outside().
struct Case {
  const char* uri;
  Verdict by_user;    // the user clicked or pressed something
  Verdict by_script;  // the page (or a frame's address) did it alone
};

TEST(NavigationRule, PageNavigationStaysOnTheOwnOriginAndHandsUserLinksOut) {
  const Case cases[] = {
      {"korvinel://localhost/", Verdict::kLoad, Verdict::kLoad},
      {"korvinel://localhost/settings?tab=1#x", Verdict::kLoad, Verdict::kLoad},
      {"about:blank", Verdict::kLoad, Verdict::kLoad},  // a print frame
      {"about:srcdoc", Verdict::kLoad, Verdict::kLoad},
      {"blob:korvinel://localhost/6b5fd4b7-0b50", Verdict::kLoad, Verdict::kLoad},  // a download
      {"data:image/png;base64,iVBORw0KGgo=", Verdict::kLoad, Verdict::kLoad},       // a download
      {"https://example.com/page", Verdict::kOpenOutside, Verdict::kRefuse},
      {"http://example.com", Verdict::kOpenOutside, Verdict::kRefuse},
      {"mailto:owner@example.com", Verdict::kOpenOutside, Verdict::kRefuse},
      {"tel:919876543210", Verdict::kOpenOutside, Verdict::kRefuse},
      // Addresses that only look like the own origin.
      {"korvinel://localhost.example.com/", Verdict::kRefuse, Verdict::kRefuse},
      {"korvinel://localhost:8080/", Verdict::kRefuse, Verdict::kRefuse},
      {"korvinel://other/", Verdict::kRefuse, Verdict::kRefuse},
      {"https://localhost/", Verdict::kOpenOutside, Verdict::kRefuse},
      {"blob:https://example.com/6b5fd4b7", Verdict::kRefuse, Verdict::kRefuse},
      // Outside the open rule: never handed out.
      {"file:///etc/passwd", Verdict::kRefuse, Verdict::kRefuse},
      {"ftp://example.com/file", Verdict::kRefuse, Verdict::kRefuse},
      {"javascript:alert(1)", Verdict::kRefuse, Verdict::kRefuse},
      {"tel:+919876543210", Verdict::kRefuse, Verdict::kRefuse},
      {"http://localhost:5173/", Verdict::kOpenOutside,
       Verdict::kRefuse},  // the dev server, in a release build
  };
  const NavigationRule rule = release_rule();
  for (const auto& c : cases) {
    EXPECT_STREQ(name(rule.page_navigation(c.uri, true)), name(c.by_user)) << c.uri;
    EXPECT_STREQ(name(rule.page_navigation(c.uri, false)), name(c.by_script)) << c.uri;
  }
}

TEST(NavigationRule, TheTopFrameShowsOnlyTheOwnOrigins) {
  const NavigationRule release = release_rule();
  EXPECT_TRUE(release.main_document_allowed("korvinel://localhost/index.html"));
  EXPECT_FALSE(release.main_document_allowed("http://localhost:5173/"));
  EXPECT_FALSE(release.main_document_allowed("blob:korvinel://localhost/6b5fd4b7"));
  EXPECT_FALSE(release.main_document_allowed("data:text/html,<p>hi"));
  EXPECT_FALSE(release.main_document_allowed("https://example.com/"));

  // With two own origins the dev server's page loads even without a user's action, while port 5174
  // is still foreign because the port is part of the origin.
  const NavigationRule dev{{config::kAppOrigin, config::kDevOrigin}, std::string(shell::kOpenScope)};
  EXPECT_TRUE(dev.main_document_allowed("http://localhost:5173/settings"));
  EXPECT_EQ(dev.page_navigation("http://localhost:5173/@vite/client", false), Verdict::kLoad);
  EXPECT_FALSE(dev.main_document_allowed("http://localhost:5174/"));
}

// new_window takes no by_user, so an address within the scope goes outside at once. A blob:
// address of the own page, which page_navigation would load, is refused here.
TEST(NavigationRule, NewWindowsArePrintViewsOrGoOutside) {
  const std::pair<const char*, Verdict> cases[] = {
      {"", Verdict::kLoad},  // window.open() with no address
      {"about:blank", Verdict::kLoad},
      {"https://www.google.com/maps/search/?api=1&query=MG%20Road", Verdict::kOpenOutside},
      {"tel:919876543210", Verdict::kOpenOutside},
      {"korvinel://localhost/reports", Verdict::kRefuse},  // the page is not opened twice
      {"blob:korvinel://localhost/6b5fd4b7", Verdict::kRefuse},
      {"file:///home/user/x.html", Verdict::kRefuse},
  };
  const NavigationRule rule = release_rule();
  for (const auto& [uri, verdict] : cases) EXPECT_STREQ(name(rule.new_window(uri)), name(verdict)) << uri;
}

// The own address is refused even with by_user true, which sets a print view apart from the main
// page. Outside links follow the same user-only rule as there.
TEST(NavigationRule, APrintViewKeepsItsDocument) {
  const NavigationRule rule = release_rule();
  EXPECT_EQ(rule.print_view_navigation("about:blank", false), Verdict::kLoad);
  EXPECT_EQ(rule.print_view_navigation("korvinel://localhost/", true), Verdict::kRefuse);
  EXPECT_EQ(rule.print_view_navigation("https://example.com/", true), Verdict::kOpenOutside);
  EXPECT_EQ(rule.print_view_navigation("https://example.com/", false), Verdict::kRefuse);
}

// With no scope, outside() refuses an address that the release rule hands out, even when the user
// caused the navigation.
TEST(NavigationRule, WithoutAnOpenRuleNothingIsHandedOut) {
  const NavigationRule rule{{config::kAppOrigin}, std::nullopt};
  EXPECT_EQ(rule.page_navigation("https://example.com/", true), Verdict::kRefuse);
  EXPECT_EQ(rule.new_window("https://example.com/"), Verdict::kRefuse);
}

// Window label and origin must both match the same rule: changing either one alone gives nullopt.
// The empty table covers the command having no rules at all.
TEST(NavigationRule, TheOpenScopeComesFromTheWindowsPermissionRule) {
  const auto table = config::main_window_permissions(config::kAppOrigin);
  EXPECT_EQ(open_scope_for(table, "main", config::kAppOrigin), std::string(shell::kOpenScope));
  EXPECT_EQ(open_scope_for(table, "other", config::kAppOrigin), std::nullopt);
  EXPECT_EQ(open_scope_for(table, "main", "https://example.com"), std::nullopt);
  EXPECT_EQ(open_scope_for(bridge::PermissionTable{}, "main", config::kAppOrigin), std::nullopt);
}

// The origin ends at the first slash, question mark or hash after "://", and the port stays in it.
// No "://", or nothing before it, gives the empty text, which is_own takes as not own.
TEST(OriginOf, TakesSchemeHostAndPort) {
  EXPECT_EQ(origin_of("korvinel://localhost/index.html"), "korvinel://localhost");
  EXPECT_EQ(origin_of("http://localhost:5173?x"), "http://localhost:5173");
  EXPECT_EQ(origin_of("https://example.com#top"), "https://example.com");
  EXPECT_EQ(origin_of("about:blank"), "");
  EXPECT_EQ(origin_of("://nothing"), "");
}

}  // namespace
}  // namespace korvinel::platform
