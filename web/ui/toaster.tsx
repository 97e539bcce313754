import { useRef } from "react";
import {
  Toast,
  ToastClose,
  ToastDescription,
  ToastProvider,
  ToastTitle,
  ToastViewport,
} from "./toast";
import { useToast } from "./use-toast";
import { useToastPlacement } from "./use-toast-placement";

/**
 * Renders the toast store. The store's own timer closes each toast after
 * 5 s whatever the pointer does, so the primitive's pausable timer is off.
 * While toasts show, the viewport keeps clear of the controls marked for it
 * (see toast-placement.ts).
 */
export function Toaster() {
  const { toasts } = useToast();
  const viewport = useRef<HTMLOListElement>(null);
  useToastPlacement(
    viewport,
    toasts
      .filter((t) => t.open)
      .map((t) => t.id)
      .join(" "),
  );
  return (
    <ToastProvider duration={Infinity}>
      {toasts.map(({ id, title, description, action, ...rest }) => (
        <Toast key={id} {...rest}>
          <div className="grid gap-1">
            {title ? <ToastTitle>{title}</ToastTitle> : null}
            {description ? <ToastDescription>{description}</ToastDescription> : null}
          </div>
          {action}
          <ToastClose />
        </Toast>
      ))}
      <ToastViewport ref={viewport} />
    </ToastProvider>
  );
}
