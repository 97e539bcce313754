import { missingPrerequisites } from "./harness/paths";

// Stops the run at once, with one clear message, when the built page, the SQL
// test driver or Chromium is missing.
export default function setup(): void {
  const missing = missingPrerequisites();
  if (missing.length > 0) {
    throw new Error(`End-to-end tests cannot run:\n- ${missing.join("\n- ")}`);
  }
}
