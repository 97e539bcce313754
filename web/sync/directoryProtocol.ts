// The café directory server's paths and headers.

export const HEARTBEAT_PATH = "/api/directory/heartbeat";
export const IMAGE_UPLOAD_PATH = "/api/directory/image-upload";
export const CHECK_NAME_PATH = "/api/cafes/check-name";
/** Addresses containing this are pictures the directory hosts. */
export const DIRECTORY_PICTURE_MARKER = "/api/directory/";

export const HEADER_API_KEY = "X-Api-Key";
export const HEADER_SECRET = "X-Heartbeat-Secret";
export const HEADER_SLUG = "X-Cafe-Slug";

/** 55 s: a heartbeat or a picture upload gives up after this long. */
export const DIRECTORY_REQUEST_LIMIT_MS = 55_000;
