// Checks on request bodies before they reach storage.

export type BodyObject = Record<string, unknown>;

export function isBodyObject(value: unknown): value is BodyObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The body as an object of fields; anything else is refused with a clear message. */
export function objectBody(body: unknown): BodyObject {
  if (!isBodyObject(body)) throw new Error("The request body must be an object of fields.");
  return body;
}

/** The body as an object, where the route needs no body at all (absent: empty). */
export function optionalBody(body: unknown): BodyObject {
  return isBodyObject(body) ? body : {};
}
