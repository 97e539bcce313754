import type { RouteEntry } from "./routeMatch";

export type SignedInPage =
  | "dashboard"
  | "history"
  | "activity-logs"
  | "analytics"
  | "ai-maintenance"
  | "food"
  | "inventory"
  | "expenses"
  | "settings"
  | "reports"
  | "terms"
  | "website-profile";

/** Pages of the signed-in shell; any other path shows the dashboard. */
export const signedInRoutes: readonly RouteEntry<SignedInPage>[] = [
  { paths: ["/", "/dashboard"], target: "dashboard" },
  { paths: ["/history"], target: "history" },
  { paths: ["/activity-logs"], target: "activity-logs" },
  { paths: ["/analytics"], target: "analytics" },
  { paths: ["/ai-maintenance"], target: "ai-maintenance" },
  { paths: ["/food"], target: "food" },
  { paths: ["/inventory"], target: "inventory" },
  { paths: ["/expenses"], target: "expenses" },
  { paths: ["/settings"], target: "settings" },
  { paths: ["/reports"], target: "reports" },
  { paths: ["/terms"], target: "terms" },
  { paths: ["/website-profile"], target: "website-profile" },
];
export const signedInFallback: SignedInPage = "dashboard";

export type PublicPage =
  "status" | "home" | "gallery" | "facilities" | "games" | "suggestions" | "login";

/** Pages shown while nobody is signed in; any other path shows the sign-in page. */
export const publicRoutes: readonly RouteEntry<PublicPage>[] = [
  { paths: ["/status"], target: "status" },
  { paths: ["/home"], target: "home" },
  { paths: ["/gallery"], target: "gallery" },
  { paths: ["/facilities"], target: "facilities" },
  { paths: ["/games"], target: "games" },
  { paths: ["/suggestions"], target: "suggestions" },
  { paths: ["/staff", "/"], target: "login" },
];
export const publicFallback: PublicPage = "login";
