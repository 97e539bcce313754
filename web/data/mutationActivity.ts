// The activity entry written after a change sent through `apiRequest`, for
// the sections whose changes the activity log shows. It never fails: any
// problem is a console warning and the change stands.

import { readCurrentSession } from "./currentSession";
import { storageOp } from "./routes/routeStorage";

const LOGGED_SECTIONS = new Set([
  "device-config",
  "food",
  "food-items",
  "bookings",
  "users",
  "staff",
  "profile",
  "staff-visibility",
  "app-settings",
  "gaming-center-info",
]);

function bodyField(body: unknown, name: string): unknown {
  return typeof body === "object" && body !== null
    ? (body as Record<string, unknown>)[name]
    : undefined;
}

function has(body: unknown, name: string): boolean {
  const value = bodyField(body, name);
  return value !== undefined && value !== null && value !== "";
}

/** The details text of an entry, by the rules in order (a later rule wins). */
export function activityDetails(method: string, path: string, body: unknown): string {
  const segments = path.split("/");
  const section = segments[0] ?? "";
  let details = `${method} ${path}`;
  if (section === "bookings" && method === "DELETE") {
    details = `Deleted booking: ${segments[1] || "unknown"}`;
  }
  if (path === "users" && has(body, "username")) {
    details = `Created staff account: ${String(bodyField(body, "username"))}`;
  }
  if (section === "staff" && method === "POST" && has(body, "username")) {
    details = `Added staff account: ${String(bodyField(body, "username"))}`;
  }
  if (section === "staff" && method === "DELETE") {
    details = `Deleted staff account: ${segments[2] || segments[1] || "unknown"}`;
  }
  if (path === "profile") {
    details = has(body, "username") ? "Changed username" : "Changed profile";
  }
  if (path.includes("password") || (path === "users" && has(body, "password"))) {
    details = "Changed password";
  }
  return details;
}

/** Entity type: the section with one trailing "s" removed. */
export function activityEntityType(section: string): string {
  return section.endsWith("s") ? section.slice(0, -1) : section;
}

/**
 * Records who changed what after a POST, PATCH, PUT or DELETE (path without
 * "/api/"). Only signed-in users' changes in the logged sections are written;
 * bookings only for deletion.
 */
export async function logMutationActivity(
  method: string,
  path: string,
  body?: unknown,
): Promise<void> {
  if (typeof window === "undefined") return;
  try {
    const section = path.split(/[/?]/)[0] ?? "";
    if (!LOGGED_SECTIONS.has(section)) return;
    if (section === "bookings" && method !== "DELETE") return;
    const session = readCurrentSession();
    if (session === null) return;

    const id = bodyField(body, "id");
    const action =
      method === "DELETE" ? "delete" : method === "POST" && !has(body, "id") ? "create" : "update";
    await storageOp("createActivityLog")({
      userId: session.id,
      username: session.username,
      userRole: session.role,
      action,
      entityType: activityEntityType(section),
      entityId: typeof id === "string" && id !== "" ? id : undefined,
      details: activityDetails(method, path, body),
    });
  } catch (error) {
    console.warn("Could not write mutation activity log:", error);
  }
}
