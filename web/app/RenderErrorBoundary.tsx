import { Component, type ErrorInfo, type ReactNode } from "react";

export const RENDER_ERROR_KEY = "korvinel_render_error";

interface State {
  error: Error | null;
}

function describe(error: unknown): Error {
  return error instanceof Error ? error : new Error(String(error));
}

/**
 * Catches any rendering failure below it and shows a reload screen instead of
 * a blank window. The last failure is kept in browser storage for support.
 */
export class RenderErrorBoundary extends Component<
  { children?: ReactNode; onError?: () => void },
  State
> {
  override state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: describe(error) };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    this.props.onError?.();
    const failure = describe(error);
    console.error("Korvinel render failure:", failure, info.componentStack);
    try {
      window.localStorage.setItem(
        RENDER_ERROR_KEY,
        JSON.stringify({
          message: failure.message,
          stack: failure.stack ?? null,
          componentStack: info.componentStack ?? null,
        }),
      );
    } catch {
      // Storage full or unavailable: the screen below still shows.
    }
  }

  override render(): ReactNode {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div
        data-testid="screen-render-error"
        style={{
          minHeight: "100vh",
          boxSizing: "border-box",
          background: "#120d1f",
          color: "#f5f3ff",
          padding: 48,
          fontFamily: '"Segoe UI", sans-serif',
        }}
      >
        <h1 style={{ color: "#c084fc" }}>Korvinel POS could not open this page</h1>
        <p>The application caught a Dashboard rendering error instead of showing a blank screen.</p>
        <pre style={{ color: "#fca5a5", whiteSpace: "pre-wrap", wordBreak: "break-word" }}>
          {error.message}
        </pre>
        <button
          type="button"
          onClick={() => window.location.reload()}
          style={{
            padding: "10px 16px",
            background: "#9333ea",
            color: "#ffffff",
            border: "none",
            cursor: "pointer",
          }}
        >
          Reload Korvinel POS
        </button>
      </div>
    );
  }
}
