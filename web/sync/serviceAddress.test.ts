import { describe, expect, it } from "vitest";
import { directoryConfigFrom, redactDirectory } from "./directoryConfig";
import { isAllowedServiceUrl, parseServiceOrigin } from "./serviceAddress";

const SECRET = "0123456789abcdef0123456789abcdef";

describe("outside addresses", () => {
  it.each([
    ["https://directory.example.com", "https://directory.example.com"],
    ["https://directory.example.com/", "https://directory.example.com"],
    ["  https://directory.example.com:8443//  ", "https://directory.example.com:8443"],
    ["http://127.0.0.1:4000", "http://127.0.0.1:4000"],
    ["http://localhost:4000/", "http://localhost:4000"],
    ["http://[::1]:4000", "http://[::1]:4000"],
    ["http://directory.example.com", null],
    ["http://127.0.0.2", null],
    ["ftp://directory.example.com", null],
    ["https://user:pw@directory.example.com", null],
    ["https://directory.example.com/api", null],
    ["https://directory.example.com/?x=1", null],
    ["directory.example.com", null],
    ["", null],
  ])("base address %j gives origin %j", (text, origin) => {
    expect(parseServiceOrigin(text)).toBe(origin);
  });

  it.each([
    ["https://cdn.example.com/api/directory/images/a.jpg", true],
    ["http://127.0.0.1:9/api/directory/images/a.jpg", true],
    ["http://cdn.example.com/a.jpg", false],
    ["javascript:alert(1)", false],
    ["data:image/png;base64,AAAA", false],
    ["/relative/a.jpg", false],
  ])("picture address %j allowed: %s", (text, allowed) => {
    expect(isAllowedServiceUrl(text)).toBe(allowed);
  });
});

describe("directory build settings", () => {
  it.each([
    ["https://dir.example.com/", SECRET, { serverUrl: "https://dir.example.com", secret: SECRET }],
    [
      "https://dir.example.com",
      ` ${SECRET}\n`,
      { serverUrl: "https://dir.example.com", secret: SECRET },
    ],
    [undefined, undefined, null],
    ["", "", null],
    ["https://dir.example.com", undefined, null],
    ["https://dir.example.com", SECRET.toUpperCase(), null],
    ["https://dir.example.com", SECRET.slice(1), null],
    ["http://dir.example.com", SECRET, null],
  ])("address %j with secret %j", (url, secret, expected) => {
    expect(directoryConfigFrom(url, secret)).toEqual(expected);
  });

  it("takes the address and secret out of texts meant for people", () => {
    const config = directoryConfigFrom("https://dir.example.com:8443", SECRET)!;
    expect(
      redactDirectory(
        `Bad key ${SECRET} at https://dir.example.com:8443/api or dir.example.com:8443`,
        config,
      ),
    ).toBe("Bad key the directory at the directory/api or the directory");
  });
});
